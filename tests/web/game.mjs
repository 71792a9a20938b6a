// The game in a fresh browser context of its own, for the player table's browser bridge and the
// looks of the page: the player's acts as real input, what the page shows read from its elements.

import assert from 'node:assert/strict';

export const Info = 'Инфушка', Rules = 'ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!';

// Records what the first frame with a window in it shows, before any test code runs.
function probeFirstFrame() {
  new MutationObserver((changes, observer) => {
    if (!document.querySelector('.window:not([hidden])')) return;
    observer.disconnect();
    requestAnimationFrame(() => {
      const focused = document.activeElement;
      window.tyupalkaFirstFrame = {
        focus: focused.getAttribute('aria-label') ?? focused.textContent,
        cue: getComputedStyle(focused).outlineStyle,
        active: document.querySelector('.window.active .caption')?.textContent ?? null,
      };
    });
  }).observe(document, {subtree: true, childList: true, attributes: true, attributeFilter: ['hidden']});
}

// The centre of a window's control, its title bar (no name) or its close box, in the viewport.
function centreOf(caption, name) {
  const window = [...document.querySelectorAll('.window')]
                     .find(window => window.querySelector('.caption').textContent === caption);
  let element = window?.querySelector('.title');
  if (name === 'close box') element = window?.querySelector('.close');
  else if (name !== null) {
    element = [...window.querySelectorAll('.control')]
                  .find(control => (control.getAttribute('aria-label') ?? control.textContent) === name);
  }
  if (!element) return null;
  const box = element.getBoundingClientRect();
  return name === null ? {x: box.left + 60, y: box.top + box.height / 2}
                       : {x: box.left + box.width / 2, y: box.top + box.height / 2};
}

export class Game {
  // Waits for the first frame and, unless the page is to be seen without its program, for the
  // program to have taken it over.
  static async open(browser, url, viewport = {width: 1024, height: 768}, {live = true} = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const game = new Game(context, page);
    page.on('pageerror', error => game.errors.push(error.message));
    page.on('console', message => {
      if (message.type() === 'error') game.errors.push(message.text());
    });
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(probeFirstFrame);
    await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation', event =>
      console.error(`the policy refused ${event.blockedURI} by ${event.violatedDirective}`)));
    await page.goto(url, {waitUntil: live ? 'load' : 'domcontentloaded'});
    await page.waitForFunction(() => window.tyupalkaFirstFrame);
    if (live) await game.started();
    return game;
  }

  // Plays `run` on a game of its own, which ends with no error on the page.
  static async play(browser, url, viewport, run) {
    const game = await Game.open(browser, url, viewport);
    try {
      await run(game);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
  }

  // The first frame may be the one written into the page: the game has started once the
  // program has taken it over.
  async started() {
    await this.page.waitForFunction(
        () => window.tyupalkaFirstFrame && !document.getElementById('desktop').hasAttribute('aria-busy'));
  }

  close() {
    return this.context.close();
  }

  firstFrame() {
    return this.page.evaluate(() => window.tyupalkaFirstFrame);
  }

  async centre(caption, name) {
    const point = await this.page.evaluate(centreOf, caption, name);
    if (!point) throw new Error(`no ${name ?? 'title bar'} in ${caption}`);
    return point;
  }

  // A press of the mouse's left button on a window's control, title bar (no name) or close box.
  async click(caption, name = null) {
    const {x, y} = await this.centre(caption, name);
    await this.page.mouse.click(x, y);
  }

  async key(key, times = 1) {
    for (let i = 0; i < times; ++i) await this.page.keyboard.press(key);
  }

  async drag(caption, dx, dy) {
    const {x, y} = await this.centre(caption, null);
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.mouse.move(x + dx / 2, y + dy / 2, {steps: 4});
    await this.page.mouse.move(x + dx, y + dy, {steps: 4});
    await this.page.mouse.up();
  }

  // A quick drag of a window's title bar with a finger, in two moves.
  async touchDrag(caption, dx, dy) {
    const {x, y} = await this.centre(caption, null);
    const finger = this.page.touchscreen;
    await finger.touchStart(x, y);
    await finger.touchMove(x + dx / 2, y + dy / 2);
    await finger.touchMove(x + dx, y + dy);
    await finger.touchEnd();
  }

  windowBox(caption) {
    return this.page.evaluate(caption => {
      const window = [...document.querySelectorAll('.window')]
                         .find(window => window.querySelector('.caption').textContent === caption);
      const {left, top, right, bottom} = window.getBoundingClientRect();
      return {left, top, right, bottom};
    }, caption);
  }

  // Another program takes the foreground: here another tab, which the browser brings to front.
  async leave() {
    this.other = await this.context.newPage();
    await this.other.bringToFront();
    await this.page.waitForFunction(() => !document.hasFocus());
  }

  async comeBack() {
    await this.page.bringToFront();
    await this.page.waitForFunction(() => document.hasFocus());
    await this.other.close();
  }
}
