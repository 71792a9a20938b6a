// The player's cases, one list for every browser. Each row plays a fresh game through the driver
// (game.mjs); a row that a browser cannot show says why instead.
import assert from 'node:assert/strict';

const Game = 'Тюпалка', Info = 'Инфушка', Rules = 'ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!';
const start = {left: 350, top: 350};

function focusIs(state, window, control) {
  assert.deepEqual(state.focus, {window, control});
}

// Every return to the game window deals anew: the figure is back at the start and all five items
// are shown, not where they lay.
async function dealtAnew(game, before) {
  const items = await game.items();
  assert.deepEqual(await game.figure(), start);
  assert.ok(items.every(item => item.shown), 'every item is shown');
  assert.notDeepEqual(items, before, 'the items lie elsewhere');
}

async function stepped(game) {
  await game.click(Game, 'Влево');
  assert.deepEqual(await game.figure(), {left: 325, top: 350});
  return game.items();
}

export const cases = [
  {
    name: 'the game window comes up with the first round, its focus cue on «Вверх» from the first frame',
    async run(game) {
      const state = await game.state();
      assert.deepEqual(state.windows, [Game]);
      assert.equal(state.active, Game);
      focusIs(state, Game, 'Вверх');
      assert.deepEqual(await game.figure(), start);
      assert.ok(state.pieces.every(piece => piece.shown));
      assert.deepEqual(await game.firstFrame(), {focus: 'Вверх', cue: 'dotted', active: Game});
    },
  },
  {
    name: 'the arrow keys walk every control but the labels, the panels included, and never step the figure',
    async run(game) {
      const walk = [['ArrowRight', 'Вправо'], ['ArrowRight', 'Вниз'], ['ArrowDown', 'Влево'],
                    ['ArrowRight', 'Нижний край поля'], ['ArrowRight', 'Правый край поля'],
                    ['ArrowRight', 'ЗАНОВО'], ['ArrowLeft', 'Правый край поля'],
                    ['ArrowUp', 'Нижний край поля']];
      for (const [key, control] of walk) {
        await game.key(key);
        focusIs(await game.state(), Game, control);
      }
      await game.key('ArrowLeft', 4);
      focusIs(await game.state(), Game, 'Вверх');
      await game.key('ArrowUp');
      focusIs(await game.state(), Game, 'ПРАВИЛА');
      assert.deepEqual(await game.figure(), start);
    },
  },
  {
    name: 'Tab walks the tab stops in creation order and wraps, Shift+Tab walks back',
    async run(game) {
      await game.key('Tab', 4);
      focusIs(await game.state(), Game, 'ЗАНОВО');
      await game.key('Tab');
      focusIs(await game.state(), Game, 'Звезда');
      await game.backTab(2);
      focusIs(await game.state(), Game, 'Влево');
      await game.key('ArrowRight', 3);
      await game.backTab(5);
      focusIs(await game.state(), Game, 'ПРАВИЛА');
      await game.key('Tab');
      focusIs(await game.state(), Game, 'Вверх');
    },
  },
  {
    name: 'Space presses the focused button as a click does',
    async run(game) {
      await game.key('ArrowRight', 3);
      await game.key(' ');
      assert.deepEqual(await game.figure(), {left: 325, top: 350});
      await game.click(Game, 'Вверх');
      assert.deepEqual(await game.figure(), {left: 325, top: 325});
      focusIs(await game.state(), Game, 'Вверх');
    },
  },
  {
    name: 'Enter on «ЗАНОВО» deals exactly one new round, as a click does, and the focus stays',
    async run(game, open) {
      const first = await game.items();
      await game.key('Tab', 4);
      await game.key('Enter');
      const byKey = await game.items();
      focusIs(await game.state(), Game, 'ЗАНОВО');
      assert.notDeepEqual(byKey, first);
      const other = await open();
      try {
        await other.click(Game, 'ЗАНОВО');
        assert.deepEqual(await other.items(), byKey);
      } finally {
        await other.close();
      }
    },
  },
  {
    name: '«ИНФОРМАЦИЯ ОБ.....» shows Инфушка focused on «МОЛОДЦА !!!»; pressing it deals a new round',
    async run(game) {
      const before = await stepped(game);
      await game.click(Game, 'ИНФОРМАЦИЯ ОБ.....');
      let state = await game.state();
      assert.deepEqual(state.windows, [Game, Info]);
      assert.equal(state.active, Info);
      focusIs(state, Info, 'МОЛОДЦА !!!');
      assert.deepEqual(await game.items(), before, 'showing another window deals nothing');
      await game.key(' ');
      state = await game.state();
      assert.deepEqual(state.windows, [Game]);
      focusIs(state, Game, 'ИНФОРМАЦИЯ ОБ.....');
      await dealtAnew(game, before);
    },
  },
  {
    name: 'the rules window opens and closes by keyboard, and the return deals a new round',
    async run(game) {
      const before = await stepped(game);
      await game.backTab(4);
      focusIs(await game.state(), Game, 'ПРАВИЛА');
      await game.key('Enter');
      let state = await game.state();
      assert.deepEqual(state.windows, [Game, Rules]);
      focusIs(state, Rules, 'СПАСЫБА');
      await game.key('Tab');
      focusIs(await game.state(), Rules, 'ЗАНОВО');
      await game.key('Enter');
      assert.deepEqual(await game.items(), before, 'the rules window\'s «ЗАНОВО» does nothing');
      await game.backTab();
      await game.key('Enter');
      state = await game.state();
      assert.deepEqual(state.windows, [Game]);
      focusIs(state, Game, 'ПРАВИЛА');
      await dealtAnew(game, before);
    },
  },
  {
    name: 'a window\'s close box hides it, and the return to the game window deals a new round',
    async run(game) {
      const before = await stepped(game);
      await game.click(Game, 'ИНФОРМАЦИЯ ОБ.....');
      await game.click(Info, 'close box');
      const state = await game.state();
      assert.deepEqual(state.windows, [Game]);
      assert.equal(state.active, Game);
      await dealtAnew(game, before);
    },
  },
  {
    name: 'a click anywhere on a window activates it and brings it to the front; on the game window it deals',
    async run(game) {
      const before = await stepped(game);
      await game.click(Game, 'ИНФОРМАЦИЯ ОБ.....');
      await game.click(Game);
      let state = await game.state();
      assert.deepEqual(state.windows, [Info, Game]);
      assert.equal(state.active, Game);
      focusIs(state, Game, 'ИНФОРМАЦИЯ ОБ.....');
      await dealtAnew(game, before);
      await game.drag(Game, -280, 0);
      const dealt = await game.items();
      await game.clickWindowAt(Info, 250, 60);
      state = await game.state();
      assert.deepEqual(state.windows, [Game, Info]);
      assert.equal(state.active, Info);
      focusIs(state, Info, 'МОЛОДЦА !!!');
      assert.deepEqual(await game.items(), dealt);
      await game.clickWindowAt(Game, 300, 10);
      assert.deepEqual((await game.state()).windows, [Info, Game]);
      await dealtAnew(game, dealt);
    },
  },
  {
    name: 'showing a window that is shown but covered changes nothing: no front, no focus, no round',
    async run(game) {
      await game.click(Game, 'ИНФОРМАЦИЯ ОБ.....');
      await game.click(Game);
      const covered = await game.items();
      await game.click(Game, 'ИНФОРМАЦИЯ ОБ.....');
      const state = await game.state();
      assert.deepEqual(state.windows, [Info, Game]);
      focusIs(state, Game, 'ИНФОРМАЦИЯ ОБ.....');
      assert.deepEqual(await game.items(), covered);
    },
  },
  {
    name: 'leaving the page for another program and coming back deals nothing; the focus is where it was',
    async run(game) {
      const before = await stepped(game);
      await game.leave();
      assert.equal((await game.state()).active, null);
      await game.comeBack();
      const state = await game.state();
      assert.equal(state.active, Game);
      focusIs(state, Game, 'Влево');
      assert.deepEqual(await game.items(), before);
    },
  },
  {
    name: 'a window closed after another program hands the focus back and the game window deals',
    async run(game) {
      const before = await stepped(game);
      await game.click(Game, 'ИНФОРМАЦИЯ ОБ.....');
      await game.leave();
      await game.comeBack();
      focusIs(await game.state(), Info, 'МОЛОДЦА !!!');
      await game.key('Enter');
      focusIs(await game.state(), Game, 'ИНФОРМАЦИЯ ОБ.....');
      await dealtAnew(game, before);
    },
  },
  {
    name: 'a click on the desktop behind the windows leaves the program; clicking back deals nothing',
    async run(game) {
      const before = await stepped(game);
      await game.clickAt(40, 40);
      assert.equal((await game.state()).active, null);
      await game.click(Game);
      const state = await game.state();
      assert.equal(state.active, Game);
      focusIs(state, Game, 'Влево');
      assert.deepEqual(await game.items(), before);
    },
  },
  {
    name: 'a click on a picture focuses it, with its cue, and collects nothing',
    async run(game) {
      const before = await game.items();
      await game.click(Game, 'Корона');
      focusIs(await game.state(), Game, 'Корона');
      assert.equal(await game.page.evaluate(() => getComputedStyle(document.activeElement, '::after').borderStyle), 'dotted');
      assert.deepEqual(await game.items(), before);
    },
  },
  {
    name: 'the title bar drags its window; the controls move with it and still play',
    async run(game) {
      const from = await game.windowBox(Game);
      await game.drag(Game, -120, 30);
      const to = await game.windowBox(Game);
      assert.deepEqual([to.left - from.left, to.top - from.top], [-120, 30]);
      await game.click(Game, 'Вверх');
      assert.deepEqual(await game.figure(), {left: 350, top: 325});
    },
  },
  {
    name: 'closing the game window ends the game, its windows go, and the page offers to start again',
    async run(game) {
      const first = await game.items();
      await game.click(Game, 'ПРАВИЛА');
      await game.click(Game, 'close box');
      const state = await game.state();
      assert.deepEqual(state.windows, []);
      assert.ok(state.ended);
      assert.equal(await game.page.evaluate(() => document.activeElement.textContent), 'Играть снова');
      await Promise.all([game.page.waitForNavigation(), game.page.keyboard.press('Enter')]);
      await game.started();
      assert.deepEqual((await game.state()).windows, [Game]);
      assert.deepEqual(await game.items(), first, 'the game starts again from its first round');
    },
  },
  {
    name: 'Alt+F4 closes the focused window',
    skip: 'Alt+F4 and Ctrl+W belong to the browser: the page never sees them and cannot close its tab; the close box closes a window',
  },
  {
    name: 'on a phone the game window fits the screen and taps play, also right after a quick drag',
    viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
    async run(game) {
      const box = await game.windowBox(Game);
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= 390 && box.bottom <= 844,
                `the game window ${JSON.stringify(box)} is on the screen`);
      await game.touchDrag(Game, 10, 15);
      const moved = await game.windowBox(Game);
      assert.ok(Math.abs(moved.left - box.left - 10) < 1 && Math.abs(moved.top - box.top - 15) < 1,
                'the finger drags the window');
      // Chromium drops some taps' clicks right after a quick drag: each of three must play.
      for (let step = 1; step <= 3; ++step) {
        if (step > 1) await game.touchDrag(Game, 10, 15);
        await game.tap(Game, 'Влево');
        assert.deepEqual(await game.figure(), {left: 350 - 25 * step, top: 350});
      }
      await game.tap(Game, 'Вверх');
      assert.deepEqual(await game.figure(), {left: 275, top: 325});
      const before = await game.items();
      await game.tap(Game, 'ПРАВИЛА');
      const rules = await game.windowBox(Rules);
      assert.ok(rules.right <= 390, 'the rules window is on the screen');
      await game.tap(Rules, 'СПАСЫБА');
      assert.deepEqual((await game.state()).windows, [Game]);
      await dealtAnew(game, before);
    },
  },
];
