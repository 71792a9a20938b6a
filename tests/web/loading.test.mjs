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
import {browserName, serve, session, site} from './harness.mjs';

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
      return status.checkVisibility() ? status.textContent : null;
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
  {what: 'the WebAssembly sent as application/octet-stream', change: () => {},
   options: {types: {'.wasm': 'application/octet-stream'}}, says: 'plays'},
];
for (const {what, change, options, says} of failures) {
  test(`with ${what} the page says so, or plays`, () =>
    hosted(change, options, async url => assert.equal(await outcome(url), says)));
}

// Chromium refuses a page opened as a file its own files; Firefox allows it.
test('a page opened as a file plays, or says it must be served', async () =>
  assert.match(await outcome(pathToFileURL(path.join(site, 'index.html')).href),
               browserName === 'chromium' ? /^Игра не загрузилась: .*открытой как файл.*веб-сервера/ : /^plays$/));
