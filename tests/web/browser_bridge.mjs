// The browser's side of the player's table: one JSON command a line on stdin, one JSON answer a
// line on stdout. The page is served from TYUPALKA_SITE and played in TYUPALKA_BROWSER; its
// windows are named by caption, rectangles are in the screenshot's pixels.
import readline from 'node:readline';

import {Game} from './game.mjs';
import {browserName, launchAt, ownRatio, serve} from './harness.mjs';

const server = await serve();
// A browser at the scale of the game it plays.
let browser = null, browserScale = null;
let game = null;

const keyNames = {space: ' ', Return: 'Enter', Right: 'ArrowRight', Left: 'ArrowLeft', Up: 'ArrowUp',
                  Down: 'ArrowDown', Tab: 'Tab'};

function shownWindows() {
  const captionOf = window => window.querySelector('.caption').textContent;
  if (document.getElementById('desktop').hidden) return [];
  return [...document.querySelectorAll('section[role=dialog]')]
      .filter(window => window.checkVisibility())
      .sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex)).map(captionOf);
}

// The page lays its desktop out in the device pixels of a ratio, so many of them a designed pixel
// by the page's own rule, each given in CSS pixels.
function rectangles(window) {
  if (!window || !window.checkVisibility() || document.getElementById('desktop').hidden) return null;
  const ratio = devicePixelRatio;
  const box = element => {
    const {left, top, width, height} = element.getBoundingClientRect();
    return {left: Math.round(left * ratio), top: Math.round(top * ratio), width: Math.round(width * ratio),
            height: Math.round(height * ratio)};
  };
  const client = window.querySelector('.client');
  const laidOut = Number(document.getElementById('desktop').dataset.ratio);
  return {outer: box(window), client: box(client),
          drawn: client.getBoundingClientRect().width * ratio / (parseFloat(client.style.width) * laidOut) *
                 _tyupalka_scaled(laidOut, 96) / 96};
}

// A point of a window's client area in designed pixels, in the viewport.
function clientPoint(window, x, y) {
  const client = window?.querySelector('.client');
  if (!client) return null;
  const box = client.getBoundingClientRect();
  const laidOut = Number(document.getElementById('desktop').dataset.ratio);
  const scale = box.width / (parseFloat(client.style.width) * laidOut) * _tyupalka_scaled(laidOut, 96) / 96;
  return {x: box.left + x * scale, y: box.top + y * scale};
}

// A spot of the window's title bar that no other window covers, clear of its close box.
function titlePoint(window) {
  const title = window?.querySelector('.title');
  if (!title) return null;
  const box = title.getBoundingClientRect();
  const close = window.querySelector('.close').getBoundingClientRect();
  const y = box.top + box.height / 2;
  for (let x = box.left + 24; x < close.left - 2; x += 4) {
    const hit = document.elementFromPoint(x, y);
    if (hit && title.contains(hit)) return {x, y};
  }
  return null;
}

// The window that covers the middle of another's title bar, and how far down it must move to
// bare that title bar.
function coverOf(window) {
  const title = window?.querySelector('.title').getBoundingClientRect();
  if (!title) return null;
  const cover = document.elementFromPoint(title.left + title.width / 2, title.top + title.height / 2)
                    ?.closest('section[role=dialog]');
  if (!cover || cover === window) return null;
  return {caption: cover.querySelector('.caption').textContent,
          down: title.bottom - cover.getBoundingClientRect().top + 8};
}

// One of the game's windows in the page, by its caption: an element the functions above are given.
function windowNamed(caption) {
  return game.page.evaluateHandle(
      caption => [...document.querySelectorAll('section[role=dialog]')]
                     .find(window => window.querySelector('.caption').textContent === caption) ?? null,
      caption);
}

// Runs one of the functions above in the page on the window of that caption.
async function onWindow(caption, inPage, ...values) {
  const window = await windowNamed(caption);
  try {
    return await game.page.evaluate(inPage, window, ...values);
  } finally {
    await window.dispose();
  }
}

// A screen reader's ear on the page: each text a window's polite live region is given, with the
// window's caption.
function listen() {
  globalThis.toldSince = [];
  for (const window of document.querySelectorAll('section[role=dialog]')) {
    const region = window.querySelector('[aria-live=polite]');
    const caption = window.querySelector('.caption').textContent;
    new MutationObserver(() => globalThis.toldSince.push([caption, region.textContent]))
        .observe(region, {childList: true, characterData: true, subtree: true});
  }
}

function toldSince(caption) {
  const told = globalThis.toldSince.filter(([from]) => from === caption).map(([, text]) => text);
  globalThis.toldSince = [];
  return told;
}

// The texts of Chromium's accessibility tree, which a screen reader reads the live region from.
async function treeTexts() {
  game.cdp ??= await game.page.createCDPSession();
  const {nodes} = await game.cdp.send('Accessibility.getFullAXTree');
  return nodes.filter(node => !node.ignored && node.role?.value === 'StaticText')
      .map(node => node.name.value);
}

function focusedCaption() {
  if (!document.hasFocus()) return null;
  return document.activeElement?.closest('section[role=dialog]')?.querySelector('.caption').textContent ?? null;
}

async function pressKeys(keys) {
  for (const key of keys) {
    const shifted = key.startsWith('shift+');
    const name = keyNames[shifted ? key.slice(6) : key];
    if (!name) throw new Error(`no key ${key}`);
    if (shifted) await game.page.keyboard.down('Shift');
    await game.page.keyboard.press(name);
    if (shifted) await game.page.keyboard.up('Shift');
  }
}

async function clickAt(point, what) {
  if (!point) throw new Error(`nowhere to click ${what}`);
  if (game.touch) await game.page.touchscreen.tap(point.x, point.y);
  else await game.page.mouse.click(point.x, point.y);
}

async function stop() {
  const errors = game ? game.errors : [];
  await game?.close();
  game = null;
  return errors;
}

const commands = {
  async start({scale, width, height, touch, listened}) {
    await stop();
    if (scale !== browserScale) {
      await browser?.close();
      browser = await launchAt(scale);
      browserScale = scale;
    }
    game = await Game.open(browser, server.url,
                           {width: Math.round(width / scale), height: Math.round(height / scale),
                            ...ownRatio, isMobile: touch, hasTouch: touch});
    game.touch = touch;
    if (listened) await game.page.evaluate(listen);
    return game.page.evaluate(() => devicePixelRatio);
  },
  stop,
  ended: () => game.page.evaluate(() => !document.getElementById('ended').hidden),
  async click({window, x, y}) {
    await clickAt(await onWindow(window, clientPoint, x, y), `in ${window}`);
  },
  keys: ({keys}) => pressKeys(keys),
  focused: () => game.page.evaluate(focusedCaption),
  closeBox: async ({window}) => clickAt(await game.centre(window, 'close box'), `on the close box of ${window}`),
  anotherProgram: () => game.leave(),
  async switchTo({window}) {
    if (game.other) {
      await game.comeBack();
      game.other = null;
    }
    // A player drags aside a window that covers the one to switch to.
    for (let tries = 0; tries < 3 && !await onWindow(window, titlePoint); ++tries) {
      const cover = await onWindow(window, coverOf);
      if (cover) await game.drag(cover.caption, 0, cover.down);
    }
    await clickAt(await onWindow(window, titlePoint), `on the title bar of ${window}`);
  },
  async drag({window, dx, dy}) {
    const ratio = await game.page.evaluate(() => devicePixelRatio);
    if (game.touch) await game.touchDrag(window, dx / ratio, dy / ratio);
    else await game.drag(window, dx / ratio, dy / ratio);
  },
  async turn() {
    const {width, height, ...viewport} = game.page.viewport();
    await game.page.setViewport({...viewport, width: height, height: width, isLandscape: width < height});
    await game.page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
  },
  // A page larger than its viewport, or scrolled.
  scrolls: () => game.page.evaluate(() => {
    const root = document.scrollingElement;
    return root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight || scrollX !== 0 ||
           scrollY !== 0;
  }),
  rectangles: ({window}) => onWindow(window, rectangles),
  screenshot: () => game.page.screenshot({encoding: 'base64', type: 'png'}),
  stacking: () => game.page.evaluate(shownWindows),
  // What the window's live region was given since the last time; in Chromium the last is to be
  // in the accessibility tree too, which is given a moment to catch up.
  async told({window}) {
    const told = await game.page.evaluate(toldSince, window);
    if (browserName !== 'chromium' || !told.length) return told;
    for (let tries = 0; tries < 20; ++tries) {
      if ((await treeTexts()).includes(told.at(-1))) return told;
      await new Promise(resolve => setTimeout(resolve, 100));
    }
    told.push(`${told.pop()} (not in the accessibility tree)`);
    return told;
  },
  // The title bar's text, and for the game window the tab's title too.
  titles: ({window}) => onWindow(window, window => {
    const caption = window.querySelector('.caption').textContent;
    return caption === document.title ? [caption, document.title] : [caption];
  }),
};

const lines = readline.createInterface({input: process.stdin});
for await (const line of lines) {
  const command = JSON.parse(line);
  let answer;
  try {
    answer = {value: (await commands[command.command](command)) ?? null};
  } catch (error) {
    answer = {error: error.message};
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await stop();
await browser?.close();
server.close();
