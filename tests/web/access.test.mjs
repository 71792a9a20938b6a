// The page for a player whose system draws in a high-contrast theme, and for one who plays by
// finger: in the browser the environment names, each test with a browser of its own that has the
// theme or the touch screen.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {Game, Info, Rules} from './game.mjs';
import {browserName, launch, serve} from './harness.mjs';

let server;
before(async () => {
  server = await serve();
});
after(() => server.close());

const playing = (browser, viewport, run) => Game.play(browser, server.url, viewport, run);

// In the page, on a screenshot at one screen pixel a CSS pixel: what of a window does not stand
// out from what is behind it, and the colour of its title bar right of the caption. Across the
// middle of each edge of the window, its title bar and each button and close box, the pixels from
// 2 px outside to 4 px inside, a classic frame's width, are of more than one colour; each picture
// shows its art's pixels where the art is opaque, and stands out from what it is drawn on.
async function looked(shot, caption) {
  const bitmap = await createImageBitmap(
      new Blob([Uint8Array.from(atob(shot), c => c.charCodeAt(0))], {type: 'image/png'}));
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  const {data, width} = context.getImageData(0, 0, bitmap.width, bitmap.height);
  const pixel = (x, y) => {
    const at = 4 * (Math.floor(y) * width + Math.floor(x));
    return [data[at], data[at + 1], data[at + 2]];
  };
  const window = [...document.querySelectorAll('.window')]
                     .find(window => window.querySelector('.caption').textContent === caption);
  const nameOf = element => element.getAttribute('aria-label') ?? element.textContent;
  const unseen = [];
  const edges = (what, element) => {
    const box = element.getBoundingClientRect();
    const middle = {x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2};
    const across = {
      left: d => pixel(box.left + d, middle.y), right: d => pixel(box.right - 1 - d, middle.y),
      top: d => pixel(middle.x, box.top + d), bottom: d => pixel(middle.x, box.bottom - 1 - d),
    };
    for (const [side, at] of Object.entries(across)) {
      if (new Set([-2, -1, 0, 1, 2, 3].map(d => at(d).join())).size === 1) unseen.push(`the ${side} edge of ${what}`);
    }
  };
  edges('the window', window);
  const title = window.querySelector('.title');
  edges('the title bar', title);
  for (const control of window.querySelectorAll('.button, .close')) edges(nameOf(control), control);
  const apart = (a, b) => Math.max(...[0, 1, 2].map(channel => Math.abs(a[channel] - b[channel])));
  for (const art of window.querySelectorAll('canvas')) {
    const box = art.getBoundingClientRect();
    const pixels = art.getContext('2d').getImageData(0, 0, art.width, art.height).data;
    // The icon is drawn at half its size: each screen pixel of it near its four art pixels.
    const factor = art.width / box.width;
    // What the art stands on shows where it is transparent, and some of the art stands out from it.
    let opaque = 0, off = 0, ground = null;
    const seen = [];
    for (let y = 0; y < box.height; ++y) {
      for (let x = 0; x < box.width; ++x) {
        const shown = pixel(box.left + x, box.top + y);
        seen.push(shown);
        let clear = true;
        for (let dy = 0; dy < factor; ++dy) {
          for (let dx = 0; dx < factor; ++dx) {
            const at = 4 * ((y * factor + dy) * art.width + x * factor + dx);
            clear &&= pixels[at + 3] === 0;
            if (pixels[at + 3] !== 255) continue;
            ++opaque;
            off += apart(shown, pixels.slice(at, at + 3));
          }
        }
        if (clear) ground ??= shown;
      }
    }
    const name = nameOf(art.closest('.control, .title'));
    if (off / opaque > (factor === 1 ? 0 : 48)) unseen.push(`the art of ${name}`);
    if (ground && !seen.some(shown => apart(shown, ground) > 48)) unseen.push(`the art of ${name} on what it stands on`);
  }
  const bar = title.getBoundingClientRect();
  return {unseen, title: pixel(bar.right - 40, bar.top + bar.height / 2).join()};
}

// A dark theme, where the page's black art would stand on black: Chromium's emulated one, asked
// for in the test, and Firefox's own colours instead of every page's, light on dark.
const forcedColours = {
  chromium: {},
  firefox: {'browser.display.document_color_use': 2, 'browser.display.background_color': '#000000',
            'browser.display.foreground_color': '#ffffff'},
};

test('in a high-contrast theme the windows, title bars and buttons stand out, the art keeps its ' +
     'pixels, the active window and the focus cue show', async () => {
  const browser = await launch(browserName, [], forcedColours[browserName]);
  try {
    await playing(browser, {width: 1024, height: 768}, async game => {
      if (browserName === 'chromium') {
        await game.page.emulateMediaFeatures([{name: 'forced-colors', value: 'active'},
                                              {name: 'prefers-color-scheme', value: 'dark'}]);
      }
      assert.equal(await game.page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
      const shot = () => game.page.screenshot({encoding: 'base64'});
      const look = async (...captions) => {
        const picture = await shot();
        const seen = [];
        for (const caption of captions) seen.push(await game.page.evaluate(looked, picture, caption));
        return seen;
      };
      const [active] = await look('Тюпалка');
      assert.deepEqual(active.unseen, []);

      // The cue on the up arrow goes with the keys, and comes to a picture clicked.
      const control = name => game.page.evaluate(name => {
        const control = [...document.querySelectorAll('.control')]
                            .find(control => control.getAttribute('aria-label') === name);
        const {left, top, width, height} = control.getBoundingClientRect();
        return {x: left, y: top, width, height};
      }, name).then(clip => game.page.screenshot({encoding: 'base64', clip}));
      const cued = await control('Вверх');
      await game.key('Tab');
      assert.notEqual(await control('Вверх'), cued, 'the cue on the up arrow');
      const plain = await control('Кулон');
      await game.click('Тюпалка', 'Кулон');
      assert.notEqual(await control('Кулон'), plain, 'the cue on a picture');

      // A click on the desktop leaves the game window inactive.
      await game.page.mouse.click(8, 8);
      const [inactive] = await look('Тюпалка');
      assert.deepEqual(inactive.unseen, []);
      assert.notEqual(active.title, inactive.title, 'the active window\'s title bar against the inactive one\'s');

      // Over the game window, the information window's frame stands out.
      await game.click('Тюпалка', 'ИНФОРМАЦИЯ ОБ.....');
      await game.drag(Info, 300, 0);
      const [information] = await look(Info);
      assert.deepEqual(information.unseen, []);
      await game.key('Enter');
      await game.click('Тюпалка', 'ПРАВИЛА');
      const [rules] = await look(Rules);
      assert.deepEqual(rules.unseen, []);
    });
  } finally {
    await browser.close();
  }
});

// In the page: each close box's and button's 24 × 24 CSS px around its centre, by the points of it
// on the viewport that do not hit the target nearest to them. Within a pixel of half way between
// two targets either may take the tap: Chromium moves that line by most of a pixel.
function stolen(caption) {
  const window = [...document.querySelectorAll('.window')]
                     .find(window => window.querySelector('.caption').textContent === caption);
  const targets = [...window.querySelectorAll('.close, .button')];
  const boxes = targets.map(target => target.getBoundingClientRect());
  const distance = (box, x, y) =>
    Math.hypot(Math.max(box.left - x, 0, x - box.right), Math.max(box.top - y, 0, y - box.bottom));
  const nameOf = element => element.getAttribute('aria-label') ?? element.textContent;
  const missed = [];
  boxes.forEach((box, i) => {
    const centre = {x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2};
    let count = 0, first = null;
    for (let dy = -11.5; dy < 12; ++dy) {
      for (let dx = -11.5; dx < 12; ++dx) {
        const x = centre.x + dx, y = centre.y + dy;
        if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) continue;
        const near = boxes.map(other => distance(other, x, y));
        const nearest = near.indexOf(Math.min(...near));
        if (near.some((d, j) => j !== nearest && d - near[nearest] < 2)) continue;
        const hit = document.elementFromPoint(x, y);
        if (targets[nearest].contains(hit)) continue;
        ++count;
        const taker = hit?.closest('.control, .close') ?? hit?.closest('.client, .window');
        const what = !taker ? 'nothing' : taker.matches('.control, .close') ? nameOf(taker) : taker.className;
        first ??= `${dx}, ${dy} from its centre goes to ${what}`;
      }
    }
    if (count) missed.push(`${nameOf(targets[i])}: ${count} points, as ${first}`);
  });
  return missed;
}

// Chromium's touch screen makes its pointer coarse; Firefox is told it is.
const coarse = {chromium: {}, firefox: {'ui.primaryPointerCapabilities': 1}};

test('on a touch screen each close box and button takes the taps 12 px around its centre, and ' +
     'no neighbour takes its taps', async () => {
  const browser = await launch(browserName, [], coarse[browserName]);
  const phone = {deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  try {
    for (const viewport of [{width: 390, height: 844, ...phone}, {width: 844, height: 390, ...phone},
                            {width: 320, height: 568, ...phone, deviceScaleFactor: 2},
                            {width: 1024, height: 768, hasTouch: true}]) {
      await playing(browser, viewport, async game => {
        assert.equal(await game.page.evaluate(() => matchMedia('(pointer: coarse)').matches), true);
        const tap = async (caption, name) => {
          const {x, y} = await game.centre(caption, name);
          await game.page.touchscreen.tap(x, y);
        };
        const seen = {};
        seen['Тюпалка'] = await game.page.evaluate(stolen, 'Тюпалка');
        await tap('Тюпалка', 'ПРАВИЛА');
        seen[Rules] = await game.page.evaluate(stolen, Rules);
        await tap(Rules, 'СПАСЫБА');
        await tap('Тюпалка', 'ИНФОРМАЦИЯ ОБ.....');
        seen[Info] = await game.page.evaluate(stolen, Info);
        assert.deepEqual(seen, {'Тюпалка': [], [Rules]: [], [Info]: []}, JSON.stringify(viewport));
      });
    }
  } finally {
    await browser.close();
  }
});
