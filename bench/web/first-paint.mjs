// The game's first frame against the same windows as a static page of HTML and CSS, in headless
// Chromium: each page loaded afresh, alternately, in a browser context of its own; the medians
// of the first contentful paint and of the renderer's memory, twice, and what the page
// transfers, raw and gzipped. The game's page is clicked as soon as its first frame is there, on
// the arrow to the left: the time until the figure has stepped is set against the static page's
// load event.
//   node first-paint.mjs [loads]   (TYUPALKA_SITE, TYUPALKA_NODE_MODULES as for the tests)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {launch, serve, site} from '../../tests/web/harness.mjs';

const loads = Number(process.argv[2] ?? 15);
const files = ['index.html', 'start.js', 'tyupalka.js', 'tyupalka.wasm'];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The game's page as it stands after its first frame, its pictures as PNG images inline.
async function staticCopy(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('.window:not([hidden])');
  const html = await page.evaluate(() => {
    for (const canvas of document.querySelectorAll('canvas')) {
      const image = document.createElement('img');
      image.src = canvas.toDataURL();
      image.className = canvas.className;
      image.setAttribute('aria-hidden', 'true');
      image.width = canvas.width;
      image.height = canvas.height;
      canvas.replaceWith(image);
    }
    for (const script of document.querySelectorAll('script, link[rel=preload]')) script.remove();
    const style = document.querySelector('style');
    style.textContent += 'img { display: block; image-rendering: pixelated; } .picture img { width: 100%; height: 100%; }';
    return '<!doctype html>\n' + document.documentElement.outerHTML;
  });
  await context.close();
  return html;
}

// The page's renderer: the only one, for the browser keeps no spare and no other page is open.
async function rendererMemory(browser) {
  const session = await browser.target().createCDPSession();
  const {processInfo} = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  const renderers = processInfo.filter(info => info.type === 'renderer');
  if (renderers.length !== 1) throw new Error(`${renderers.length} renderers`);
  const rollup = fs.readFileSync(`/proc/${renderers[0].id}/smaps_rollup`, 'utf8');
  return Number(/^Pss:\s+(\d+) kB/m.exec(rollup)[1]) / 1024;
}

// The moment the figure has left its first place, after a click on the arrow to the left made on
// the first frame.
async function stepped(page) {
  await page.waitForSelector('.window');
  const {home, arrow} = await page.evaluate(() => {
    const box = document.querySelector('[aria-label="Влево"]').getBoundingClientRect();
    return {home: document.querySelector('[aria-label="Человечек"]').style.left,
            arrow: {x: box.left + box.width / 2, y: box.top + box.height / 2}};
  });
  const moved = page.evaluate(home => new Promise(resolve => {
    const check = () => {
      const figure = document.querySelector('[aria-label="Человечек"]');
      if (figure?.style.left !== home) resolve(performance.now());
      return figure?.style.left !== home;
    };
    if (!check()) {
      new MutationObserver((changes, observer) => check() && observer.disconnect())
          .observe(document, {subtree: true, childList: true, attributes: true});
    }
  }), home);
  await page.mouse.click(arrow.x, arrow.y);
  return moved;
}

async function load(browser, url, game) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url, {waitUntil: game ? 'domcontentloaded' : 'load'});
  const ready = game ? await stepped(page)
                     : await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventStart);
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length);
  const paint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
  await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => setTimeout(resolve, 200))));
  const memory = await rendererMemory(browser);
  await context.close();
  return {paint, memory, ready};
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tyupalka-bench-'));
for (const file of files) fs.copyFileSync(path.join(site, file), path.join(folder, file));
const server = await serve(folder);
const browser = await launch('chromium', ['--disable-features=SpareRendererForSitePerProcess']);
try {
  for (const page of await browser.pages()) await page.close();
  fs.writeFileSync(path.join(folder, 'static.html'), await staticCopy(browser, server.url));

  let raw = 0, gzipped = 0;
  for (const file of files) {
    const body = fs.readFileSync(path.join(folder, file));
    const packed = zlib.gzipSync(body, {level: 9}).length;
    raw += body.length;
    gzipped += packed;
    console.log(`${file.padEnd(14)} ${String(body.length).padStart(7)} B raw ${String(packed).padStart(7)} B gzip`);
  }
  console.log(`${'together'.padEnd(14)} ${String(raw).padStart(7)} B raw ${String(gzipped).padStart(7)} B gzip` +
              ` (${(gzipped / 1024).toFixed(1)} KiB; goal 60 KB)`);
  const staticSize = fs.statSync(path.join(folder, 'static.html')).size;
  console.log(`static.html    ${String(staticSize).padStart(7)} B raw`);

  for (const run of [1, 2]) {
    const measured = {game: [], static: []};
    for (let i = 0; i < loads; ++i) {
      const order = i % 2 ? ['static', 'game'] : ['game', 'static'];
      for (const kind of order)
        measured[kind].push(await load(browser, server.url + (kind === 'game' ? '' : 'static.html'), kind === 'game'));
    }
    const paint = kind => median(measured[kind].map(load => load.paint));
    const memory = kind => median(measured[kind].map(load => load.memory));
    const ready = kind => median(measured[kind].map(load => load.ready));
    console.log(`run ${run}, ${loads} loads each: first contentful paint ${paint('game').toFixed(1)} ms ` +
                `against ${paint('static').toFixed(1)} ms static (${(paint('game') / paint('static')).toFixed(2)} ×; goal 1.30 ×); ` +
                `renderer ${memory('game').toFixed(1)} MiB against ${memory('static').toFixed(1)} MiB ` +
                `(${(memory('game') / memory('static')).toFixed(2)} ×; goal 1.20 ×); a click on the first frame ` +
                `stepped the figure at ${ready('game').toFixed(1)} ms against the static page's load event at ` +
                `${ready('static').toFixed(1)} ms (${(ready('game') / ready('static')).toFixed(2)} ×)`);
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(folder, {recursive: true, force: true});
}
