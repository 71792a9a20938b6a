// The browser driver of the player's cases: the game in a fresh browser context of its own, the
// player's acts as real input, and what the page shows read from its elements.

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

function snapshot() {
  const nameOf = element => element.getAttribute('aria-label') ?? element.textContent;
  const captionOf = window => window.querySelector('.caption').textContent;
  const windows = [...document.querySelectorAll('.window')];
  const game = windows.find(window => captionOf(window) === 'Тюпалка');
  const focused = document.activeElement;
  const focusWindow = focused.closest('.window');
  return {
    windows: windows.filter(window => window.checkVisibility())
                 .sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex)).map(captionOf),
    active: document.querySelector('.window.active .caption')?.textContent ?? null,
    focus: focusWindow ? {window: captionOf(focusWindow), control: nameOf(focused)} : null,
    pieces: game ? [...game.querySelectorAll('.picture')].map(piece => ({
      name: nameOf(piece), left: parseInt(piece.style.left), top: parseInt(piece.style.top),
      shown: !piece.hidden,
    })) : [],
    ended: !document.getElementById('ended').hidden,
  };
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
    await page.goto(url);
    await page.waitForFunction(() => window.tyupalkaFirstFrame);
    if (live) await game.started();
    return game;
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

  state() {
    return this.page.evaluate(snapshot);
  }

  firstFrame() {
    return this.page.evaluate(() => window.tyupalkaFirstFrame);
  }

  async figure() {
    const {pieces} = await this.state();
    const {left, top} = pieces.find(piece => piece.name === 'Человечек');
    return {left, top};
  }

  // The items, where they lie and whether they are shown: a new round changes them.
  async items() {
    return (await this.state()).pieces.filter(piece => piece.name !== 'Человечек');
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

  async tap(caption, name = null) {
    const {x, y} = await this.centre(caption, name);
    await this.page.touchscreen.tap(x, y);
  }

  // A click at a point of a window, from its outer top-left corner in the designed pixels.
  async clickWindowAt(caption, x, y) {
    const box = await this.windowBox(caption);
    const scale = await this.page.evaluate(() => {
      const desktop = document.getElementById('desktop');
      return desktop.getBoundingClientRect().width / desktop.offsetWidth || 1;
    });
    await this.page.mouse.click(box.left + x * scale, box.top + y * scale);
  }

  async clickAt(x, y) {
    await this.page.mouse.click(x, y);
  }

  async key(key, times = 1) {
    for (let i = 0; i < times; ++i) await this.page.keyboard.press(key);
  }

  async backTab(times = 1) {
    await this.page.keyboard.down('Shift');
    await this.key('Tab', times);
    await this.page.keyboard.up('Shift');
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
