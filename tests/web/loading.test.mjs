// How the page loads, in the browser the environment names: a load that fails says why on the
// page, a host's other type for the WebAssembly still plays, and the page plays under the
// strictest policy a host may send.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {Game} from './game.mjs';
import {browserName, launch, policy, serve, session, site} from './harness.mjs';

const opened = session();

// A copy of the site, changed by `change` in its folder.
async function hosted(change, options, run) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tyupalka-site-'));
  for (const file of fs.readdirSync(site)) fs.copyFileSync(path.join(site, file), path.join(folder, file));
  change(folder);
  const server = await serve(folder, options);
  try {
    await run(server.url, folder);
  } finally {
    server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// What the page came to: the failure it shows, or the figure's place before and after a press of
// the arrow to the left.
async function outcome(url) {
  const game = await Game.open(opened.browser, url, {width: 1024, height: 768}, {live: false});
  try {
    await game.page.waitForFunction(() => document.getElementById('status').className === 'failed' ||
                                          !document.getElementById('desktop').hasAttribute('aria-busy'));
    const failure = await game.page.evaluate(() => {
      const status = document.getElementById('status');
      const opacity = getComputedStyle(document.getElementById('desktop')).opacity;
      if (!status.checkVisibility()) return null;
      return Number(opacity) < 1 ? status.textContent : `${status.textContent}, on a frame at opacity ${opacity}`;
    });
    if (failure) return failure;
    const figure = () => game.centre('Тюпалка', 'Человечек');
    const before = await figure();
    await game.click('Тюпалка', 'Влево');
    const after = await figure();
    assert.ok(after.x < before.x, `the figure stepped left, from ${before.x} to ${after.x}`);
    return 'plays';
  } finally {
    await game.close();
  }
}

const failures = [
  {what: 'the WebAssembly missing', change: folder => fs.rmSync(path.join(folder, 'tyupalka.wasm')),
   says: 'Игра не загрузилась: сервер ответил 404 на tyupalka.wasm.'},
  {what: 'the WebAssembly not a module',
   change: folder => fs.copyFileSync(path.join(folder, 'index.html'), path.join(folder, 'tyupalka.wasm')),
   says: 'Игра не загрузилась: tyupalka.wasm — не программа WebAssembly.'},
  {what: 'the script missing', change: folder => fs.rmSync(path.join(folder, 'tyupalka.js')),
   says: 'Игра не загрузилась: сервер не отдал tyupalka.js.'},
  {what: 'the script cut short', change: folder => {
    const script = path.join(folder, 'tyupalka.js');
    fs.truncateSync(script, fs.statSync(script).size >> 1);
  }, says: /^Игра не загрузилась: tyupalka\.js остановился: .*SyntaxError/},
  {what: 'the WebAssembly sent as application/octet-stream', change: () => {},
   options: {types: {'.wasm': 'application/octet-stream'}}, says: 'plays'},
];
for (const {what, change, options, says} of failures) {
  test(`with ${what} the page says so, or plays`, () =>
    hosted(change, options, async url => (says instanceof RegExp ? assert.match : assert.equal)(await outcome(url), says)));
}

// Chromium refuses a page opened as a file its own files; Firefox allows it.
test('a page opened as a file plays, or says it must be served', async () =>
  assert.match(await outcome(pathToFileURL(path.join(site, 'index.html')).href),
               browserName === 'chromium' ? /^Игра не загрузилась: .*открытой как файл.*веб-сервера/ : /^plays$/));

// What a player sees of the game: the figure's place, the windows shown and the focused control.
const seen = game => game.page.evaluate(() => {
  const figure = document.querySelector('[aria-label="Человечек"]');
  return {figure: [figure.style.left, figure.style.top],
          windows: [...document.querySelectorAll('.window')].filter(window => !window.hidden)
                       .map(window => window.querySelector('.caption').textContent),
          focus: document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent};
});

// Each act's effect depends on the one before: the information window takes the focus, Enter
// presses its button, closing it puts the figure back where it started, and Space presses the
// button clicked last.
const devices = [{by: 'a mouse', viewport: {width: 1024, height: 768}},
                 {by: 'a finger', viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}}];
for (const {by, viewport} of devices) {
  test(`clicks with ${by} and keys on the first frame are played once, in their order, when the program starts`, async () => {
    const press = async (game, name) => {
      if (!viewport.hasTouch) return game.click('Тюпалка', name);
      const {x, y} = await game.centre('Тюпалка', name);
      await game.page.touchscreen.tap(x, y);
    };
    const acts = async game => {
      await press(game, 'Влево');
      await press(game, 'ИНФОРМАЦИЯ ОБ.....');
      await game.key('Enter');
      await press(game, 'Вверх');
      await game.key('Space');
    };
    const played = await Game.open(opened.browser, opened.server.url, viewport);
    let expected;
    try {
      await acts(played);
      expected = await seen(played);
    } finally {
      await played.close();
    }
    let arrive;
    const arrived = new Promise(resolve => (arrive = resolve));
    await hosted(() => {}, {held: name => name === 'tyupalka.js' ? arrived : null}, async url => {
      const game = await Game.open(opened.browser, url, viewport, {live: false});
      try {
        assert.equal(await game.page.evaluate(() => {
          const status = document.getElementById('status');
          return status.checkVisibility() && status.textContent;
        }), 'Загрузка…');
        await acts(game);
        arrive();
        await game.started();
        assert.deepEqual(await seen(game), expected);
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    });
  });
}

// Firefox turns JavaScript off only for the whole browser.
test('without JavaScript the page says the game needs it, over a dimmed first frame', async () => {
  const firefox = browserName === 'firefox' && await launch('firefox', [], {'javascript.enabled': false});
  const context = await (firefox || opened.browser).createBrowserContext();
  try {
    const page = await context.newPage();
    if (!firefox) await page.setJavaScriptEnabled(false);
    await page.goto(opened.server.url);
    const shown = await page.evaluate(() => {
      const visible = id => document.getElementById(id)?.checkVisibility() ?? false;
      return {says: visible('noscript') && document.getElementById('noscript').textContent,
              loading: visible('status'), opacity: getComputedStyle(document.getElementById('desktop')).opacity};
    });
    assert.equal(shown.says, 'Тюпалке нужен JavaScript: включите его для этой страницы.');
    assert.equal(shown.loading, false);
    assert.ok(Number(shown.opacity) < 1, `the first frame at opacity ${shown.opacity}`);
  } finally {
    await context.close();
    if (firefox) await firefox.close();
  }
});

// A breach of the policy is an error of the page's, which Game records.
test('under the strict policy the page plays, fits a phone and plays again', async () => {
  for (const viewport of [{width: 1024, height: 768},
                          {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}]) {
    const game = await Game.open(opened.browser, opened.server.url, viewport);
    try {
      assert.equal(await game.page.evaluate(async () =>
        (await fetch(location.href)).headers.get('Content-Security-Policy')), policy);
      const box = await game.windowBox('Тюпалка');
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height,
                `the game window at ${JSON.stringify(box)} in ${viewport.width} × ${viewport.height}`);
      const home = (await seen(game)).figure;
      const before = await game.centre('Тюпалка', 'Человечек');
      await game.click('Тюпалка', 'Влево');
      assert.ok((await game.centre('Тюпалка', 'Человечек')).x < before.x, 'the figure stepped left');
      await game.click('Тюпалка', 'close box');
      await game.page.waitForFunction(() => document.getElementById('again').checkVisibility());
      await Promise.all([game.page.waitForNavigation(), game.page.click('#again')]);
      await game.page.waitForFunction(() => window.tyupalkaFirstFrame);
      await game.started();
      assert.deepEqual((await seen(game)).figure, home, 'a new game');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  }
});

test("the tab's icon is the game window's, in the page itself", async () => {
  const game = await Game.open(opened.browser, opened.server.url);
  try {
    const differs = await game.page.evaluate(async () => {
      const link = document.querySelector('link[rel=icon]');
      if (!link.href.startsWith('data:image/png;base64,')) return `the icon is ${link.href}`;
      const image = new Image();
      image.src = link.href;
      await image.decode();
      const icon = [...document.querySelectorAll('.window')]
                       .find(window => window.querySelector('.caption').textContent === document.title)
                       .querySelector('.icon');
      if (image.width !== icon.width || image.height !== icon.height)
        return `${image.width} × ${image.height} against ${icon.width} × ${icon.height}`;
      const canvas = new OffscreenCanvas(icon.width, icon.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const tab = context.getImageData(0, 0, icon.width, icon.height).data;
      const title = icon.getContext('2d').getImageData(0, 0, icon.width, icon.height).data;
      for (let i = 0; i < tab.length; i += 4) {
        if (tab[i + 3] !== title[i + 3] || (tab[i + 3] && tab.slice(i, i + 3).join() !== title.slice(i, i + 3).join()))
          return `pixel ${i / 4} differs`;
      }
      return null;
    });
    assert.equal(differs, null);
  } finally {
    await game.close();
  }
});
