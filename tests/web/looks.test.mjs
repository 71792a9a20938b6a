// What the page looks like and what it tells a screen reader, in the browser the environment
// names: the windows against their reference pictures, the art's pixels at several densities,
// the desktop fitted to the viewport and the windows kept on it, the accessibility tree, and what
// the page loads.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {Game, Info, Rules} from './game.mjs';
import {browserName, launchAt, ownRatio, serve, session, site} from './harness.mjs';

const references = path.join(path.dirname(fileURLToPath(import.meta.url)), 'references', browserName);
const updating = process.env.TYUPALKA_WRITE_REFERENCES === '1';

const opened = session();

const playing = (viewport, run, browser = opened.browser) =>
  Game.play(browser, opened.server.url, {width: 1024, height: 768, ...viewport}, run);

async function windowPicture(game, caption) {
  const box = await game.windowBox(caption);
  return game.page.screenshot({
    encoding: 'base64',
    clip: {x: box.left, y: box.top, width: box.right - box.left, height: box.bottom - box.top},
  });
}

// The browser decodes both pictures; the count of pixels that differ at all.
function differingPixels(game, actual, expected) {
  return game.page.evaluate(async (actual, expected) => {
    const decode = async base64 => {
      const bitmap = await createImageBitmap(
          new Blob([Uint8Array.from(atob(base64), c => c.charCodeAt(0))], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [a, b] = [await decode(actual), await decode(expected)];
    if (a.width !== b.width || a.height !== b.height)
      return `${a.width} × ${a.height} against ${b.width} × ${b.height}`;
    let differing = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2])
        ++differing;
    }
    return differing;
  }, actual, expected);
}

async function matchesReference(game, caption, name) {
  const actual = await windowPicture(game, caption);
  const file = path.join(references, `${name}.png`);
  if (updating) {
    fs.mkdirSync(references, {recursive: true});
    fs.writeFileSync(file, Buffer.from(actual, 'base64'));
    return;
  }
  const expected = fs.readFileSync(file).toString('base64');
  assert.equal(await differingPixels(game, actual, expected), 0, `${name} as in ${file}`);
}

for (const [scale, percent] of [[1, 100], [2, 200]]) {
  test(`each window's first frame at ${percent} % is its reference picture`, () =>
    playing({deviceScaleFactor: scale}, async game => {
      await matchesReference(game, 'Тюпалка', `game-${percent}`);
      await game.click('Тюпалка', 'ИНФОРМАЦИЯ ОБ.....');
      await matchesReference(game, Info, `information-${percent}`);
      await game.key('Enter');
      await game.click('Тюпалка', 'ПРАВИЛА');
      await matchesReference(game, Rules, `rules-${percent}`);
    }));
}

// The page alone, its program's script missing, shows the frame the program shows
// first: the same pixels, the focus cue included, at each whole density and on a phone, but for the
// line that says why it does not play, which goes once the program plays, and the dimming of the
// frame that did not come alive. Between whole densities
// the program lays its frame out anew, sharper, where it stood and as large, to a device pixel.
test('the first frame is in the page before its script has come', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tyupalka-page-'));
  for (const file of ['index.html', 'start.js', 'tyupalka.wasm']) fs.copyFileSync(path.join(site, file), path.join(folder, file));
  const pageAlone = await serve(folder);
  try {
    for (const viewport of [{deviceScaleFactor: 1}, {deviceScaleFactor: 2}, {deviceScaleFactor: 1.25},
                            {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}]) {
      const shot = async (url, live) => {
        const game = await Game.open(opened.browser, url, {width: 1024, height: 768, ...viewport}, {live});
        try {
          if (!live) await game.page.waitForFunction(() => document.getElementById('status').className === 'failed');
          const note = await game.page.evaluate(() => {
            const status = document.getElementById('status');
            const said = status.checkVisibility() ? status.textContent : null;
            status.hidden = true;
            document.getElementById('desktop').classList.remove('failed');
            return said;
          });
          const windows = await game.page.evaluate(() => [...document.querySelectorAll('.window:not([hidden])')].map(
              window => Object.values(window.getBoundingClientRect().toJSON()).map(edge => edge * devicePixelRatio)));
          return {game, picture: await game.page.screenshot({encoding: 'base64'}), first: await game.firstFrame(),
                  note, windows, program: await game.page.evaluate(() => typeof Desktop)};
        } catch (error) {
          await game.close();
          throw error;
        }
      };
      const played = await shot(opened.server.url, true);
      const alone = await shot(pageAlone.url, false);
      try {
        assert.equal(alone.program, 'undefined', 'the program did not run');
        assert.equal(alone.note, 'Игра не загрузилась: сервер не отдал tyupalka.js.');
        assert.equal(played.note, null);
        assert.deepEqual(played.first, {focus: 'Вверх', cue: 'dotted', active: 'Тюпалка'});
        assert.deepEqual(alone.first, played.first);
        if (Number.isInteger(viewport.deviceScaleFactor)) {
          assert.equal(await differingPixels(played.game, alone.picture, played.picture), 0, JSON.stringify(viewport));
        } else {
          assert.equal(alone.windows.length, played.windows.length);
          alone.windows.forEach((edges, i) => edges.forEach((edge, j) =>
            assert.ok(Math.abs(edge - played.windows[i][j]) <= 1, `${alone.windows[i]} against ${played.windows[i]}`)));
        }
      } finally {
        await played.game.close();
        await alone.game.close();
      }
    }
  } finally {
    pageAlone.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

// The art's pictures as drawn into the page, by name: where each stands in screen pixels, its
// canvas's pixels and how many screen pixels each of them takes.
function pictures(names) {
  return names.map(name => {
    const control = [...document.querySelectorAll('.control')]
                        .find(control => control.getAttribute('aria-label') === name);
    const canvas = control.querySelector('canvas');
    const {left, top, width} = canvas.getBoundingClientRect();
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return {name, box: {left: left * devicePixelRatio, top: top * devicePixelRatio},
            factor: width * devicePixelRatio / canvas.width,
            art: {width: canvas.width, height: canvas.height, data: [...pixels.data]}};
  });
}

// The opaque colours of a picture's pixels.
function colours(art) {
  const seen = new Set();
  for (let i = 0; i < art.data.length; i += 4)
    if (art.data[i + 3]) seen.add(art.data.slice(i, i + 3).join(' '));
  return seen;
}

// At whole densities each pixel of the art is a square of whole screen pixels; between them each
// takes one or two, drawn by the program at the screen's pixels. Either way every screen pixel of
// a picture is one of its designed colours, never blended. The browser's own ratio, not an
// emulated one, as a zoom sets it.
const artNames = ['Человечек', 'Корона', 'Вверх'];
let designedColours = null;
for (const ratio of [1, 1.1, 1.25, 1.5, 1.75, 2, 3]) {
  test(`the art stays crisp at ${ratio} screen pixels a CSS pixel`, async () => {
    if (!designedColours) {
      await playing({deviceScaleFactor: 1}, async game => {
        designedColours = (await game.page.evaluate(pictures, artNames)).map(({art}) => colours(art));
      });
    }
    const browser = await launchAt(ratio);
    try {
      await playing(ownRatio, async game => {
        const shown = await game.page.evaluate(pictures, artNames);
        for (const [index, {name, box, factor, art}] of shown.entries()) {
          // Firefox places by sixtieths of a CSS pixel.
          assert.ok(Math.abs(box.left - Math.round(box.left)) < 0.05 && Math.abs(box.top - Math.round(box.top)) < 0.05,
                    `${name} starts at a whole screen pixel, not ${box.left}, ${box.top}`);
          assert.ok(Math.abs(factor - Math.round(factor)) < 1e-3, `${name}: ${factor} screen pixels a pixel`);
          assert.deepEqual([...colours(art)].filter(colour => !designedColours[index].has(colour)), [],
                           `${name} drawn in colours of its own`);
          const shot = await game.page.screenshot({encoding: 'base64'});
          const mismatch = await game.page.evaluate(async (shot, box, art, factor) => {
            const bitmap = await createImageBitmap(
                new Blob([Uint8Array.from(atob(shot), c => c.charCodeAt(0))], {type: 'image/png'}));
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            const width = art.width * factor, height = art.height * factor;
            const seen = context.getImageData(Math.round(box.left), Math.round(box.top), width, height).data;
            for (let y = 0; y < height; ++y) {
              for (let x = 0; x < width; ++x) {
                const at = 4 * (y * width + x);
                const from = 4 * (Math.floor(y / factor) * art.width + Math.floor(x / factor));
                // Transparent art shows the button's face behind it.
                if (art.data[from + 3] === 0) continue;
                for (let channel = 0; channel < 3; ++channel) {
                  if (seen[at + channel] !== art.data[from + channel])
                    return `screen pixel ${x}, ${y} is not its art pixel's colour`;
                }
              }
            }
            return null;
          }, shot, box, art, Math.round(factor));
          assert.equal(mismatch, null, name);
        }
      }, browser);
    } finally {
      await browser.close();
    }
  });
}

// Shrunk to fit a small screen of one device pixel a CSS pixel, the figure keeps its lines one
// designed pixel wide: each black pixel of its drawing is darker than white on the screen, in the
// middle of the pixel of the figure's canvas it falls in.
test('on a small screen the figure keeps its one-pixel lines', () =>
  playing({width: 320, height: 480, deviceScaleFactor: 1}, async game => {
    const rows = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'art', 'figure.xpm'), 'utf8')
                     .split('\n').filter(line => /^"[.#]+",?$/.test(line)).map(line => line.slice(1, line.lastIndexOf('"')));
    const shot = await game.page.screenshot({encoding: 'base64'});
    const lost = await game.page.evaluate(async (shot, rows) => {
      const shown = document.querySelector('[aria-label="Человечек"] canvas');
      const figure = shown.getBoundingClientRect();
      if (figure.width >= rows[0].length) return `the figure is drawn ${figure.width} pixels wide`;
      const across = shown.width / rows[0].length, down = shown.height / rows.length;
      const bitmap = await createImageBitmap(
          new Blob([Uint8Array.from(atob(shot), c => c.charCodeAt(0))], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const lost = [];
      rows.forEach((row, y) => [...row].forEach((pixel, x) => {
        if (pixel !== '#') return;
        const middle = (start, size, pixels, at) => Math.floor(start + (Math.floor(at) + 0.5) * size / pixels);
        const at = context.getImageData(middle(figure.left, figure.width, shown.width, (x + 0.5) * across),
                                        middle(figure.top, figure.height, shown.height, (y + 0.5) * down), 1, 1).data;
        if (at[0] === 255 && at[1] === 255 && at[2] === 255) lost.push(`${x}, ${y}`);
      }));
      return lost.length ? `white where the figure's pixels ${lost.join('; ')} are black` : null;
    }, shot, rows);
    assert.equal(lost, null);
  }));

// Zoomed while it plays, the page lays its windows out and draws its art as a page opened at that
// zoom does. (Chromium's emulated device pixel ratio tells no media query of its change; a zoom
// resizes the viewport too.)
test('the page lays itself out anew as the zoom changes', () =>
  playing({}, async game => {
    const layout = page => page.evaluate(() => ({
      client: Object.values(document.querySelector('.client').getBoundingClientRect().toJSON())
                  .map(edge => Math.round(edge * devicePixelRatio)),
      figure: document.querySelector('[aria-label="Человечек"] canvas').width,
    }));
    // A zoom of a screen of 1536 × 1152: the CSS viewport shrinks as the device pixel ratio grows.
    const viewport = ratio => ({width: Math.round(1536 / ratio), height: Math.round(1152 / ratio), deviceScaleFactor: ratio});
    const expected = {};
    for (const ratio of [1, 1.5, 1.1]) {
      const fresh = await Game.open(opened.browser, opened.server.url, viewport(ratio));
      expected[ratio] = await layout(fresh.page);
      await fresh.close();
    }
    await game.page.setViewport(viewport(1));
    for (const ratio of [1.5, 1.1, 1]) {
      await game.page.setViewport(viewport(ratio));
      await game.page.waitForFunction(ratio => devicePixelRatio === ratio ||
                                               Math.abs(devicePixelRatio - ratio) < 1e-6, {}, ratio);
      await game.page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.deepEqual(await layout(game.page), expected[ratio], `at ${ratio}`);
    }
  }));

// The page fits its desktop to the viewport anew whenever the viewport changes size.
test('the desktop fits the viewport again as the viewport is resized', () =>
  playing({}, async game => {
    const resized = async viewport => {
      await game.page.setViewport(viewport);
      // The resize is handled before the next frame's callbacks run.
      await game.page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
      return game.windowBox('Тюпалка');
    };
    const designed = await game.windowBox('Тюпалка');
    const fitted = await resized({width: 640, height: 480});
    assert.ok(fitted.left >= 0 && fitted.top >= 0 && fitted.right <= 640 && fitted.bottom <= 480,
              `the game window at ${JSON.stringify(fitted)} in a viewport of 640 × 480`);
    assert.deepEqual(await resized({width: 1024, height: 768}), designed);
  }));

// Dragged towards any edge, a window keeps a piece of its title bar on the viewport to be
// dragged back by: its top stays above the bottom edge by a title bar's height.
test('a window dragged towards an edge keeps its title bar on the viewport', () =>
  playing({}, async game => {
    for (const [dx, dy] of [[0, 510], [0, -750]]) {
      const before = await game.windowBox('Тюпалка');
      await game.drag('Тюпалка', dx, dy);
      const box = await game.windowBox('Тюпалка');
      const view = await game.page.evaluate(() => ({width: innerWidth, height: innerHeight}));
      assert.notDeepEqual(box, before, `dragged by ${dx}, ${dy} the window did not move`);
      assert.ok(box.top >= 0 && box.top <= view.height - 24 && box.right >= 48 && box.left <= view.width - 48,
                `dragged by ${dx}, ${dy} the window stands at ${JSON.stringify(box)} in ${JSON.stringify(view)}`);
    }
  }));

test('a screen reader meets dialogs named by their captions, real buttons and named images', {
  skip: browserName === 'chromium' ? false : 'the accessibility tree is read over CDP, which only Chromium speaks',
}, () => playing({}, async game => {
  const client = await game.page.createCDPSession();
  const tree = async () => {
    const {nodes} = await client.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map(node => [node.nodeId, node]));
    const dialogs = {};
    for (const node of nodes.filter(node => !node.ignored && node.role?.value === 'dialog')) {
      const inside = [];
      const walk = id => {
        for (const child of byId.get(id)?.childIds ?? []) {
          const found = byId.get(child);
          if (found && !found.ignored && found.name?.value)
            inside.push(`${found.role.value} ${found.name.value}`);
          walk(child);
        }
      };
      walk(node.nodeId);
      dialogs[node.name.value] = inside;
    }
    return dialogs;
  };
  let dialogs = await tree();
  assert.deepEqual(Object.keys(dialogs), ['Тюпалка']);
  for (const expected of ['button Вверх', 'button Вправо', 'button Вниз', 'button Влево',
                          'button ЗАНОВО', 'button ИНФОРМАЦИЯ ОБ.....', 'button ПРАВИЛА',
                          'button Закрыть', 'image Человечек', 'image Звезда', 'image Кулон',
                          'image Цветной квадрат', 'image Буква Ё', 'image Корона'])
    assert.ok(dialogs['Тюпалка'].includes(expected), `${expected} in ${dialogs['Тюпалка']}`);
  await game.click('Тюпалка', 'ИНФОРМАЦИЯ ОБ.....');
  dialogs = await tree();
  assert.deepEqual(Object.keys(dialogs).sort(), [Info, 'Тюпалка'].sort());
  for (const expected of ['button МОЛОДЦА !!!', 'StaticText Автор', 'button Закрыть'])
    assert.ok(dialogs[Info].includes(expected), `${expected} in ${dialogs[Info]}`);
}));

test('the page loads its page, script and WebAssembly from its own host, and nothing else', () =>
  playing({}, async game => {
    const names = opened.server.requests.map(request => `${request.url} ${request.status}`).sort();
    assert.deepEqual([...new Set(names)], ['/ 200', '/start.js 200', '/tyupalka.js 200', '/tyupalka.wasm 200']);
    const resources = await game.page.evaluate(() =>
      performance.getEntriesByType('resource').map(entry => entry.name));
    assert.ok(resources.every(url => url.startsWith(opened.server.url)), resources.join(', '));
  }));
