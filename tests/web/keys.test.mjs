// The keys the page hands the program with the modifiers held, in the browser the environment
// names: Tab, Shift+Tab and the arrows walk the focus once, and held with Ctrl, Alt or Meta, or
// an arrow with Shift, a key walks nowhere.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Game} from './game.mjs';
import {session} from './harness.mjs';

const opened = session();

// From the game window's up arrow, the control each key walks the focus to, or null. A key that
// walks nowhere may still take the focus out of the page, the browser's; Meta+Tab is left out, as
// Firefox walks the focus with it itself, in the page's order.
const cases = [
  [[], 'Tab', 'Вправо'],
  [['Shift'], 'Tab', 'ПРАВИЛА'],
  [[], 'ArrowRight', 'Вправо'],
  [[], 'ArrowLeft', 'ПРАВИЛА'],
  [['Control'], 'Tab', null],
  [['Alt'], 'Tab', null],
  [['Control', 'Shift'], 'Tab', null],
  [['Alt', 'Shift'], 'Tab', null],
  [['Shift'], 'ArrowRight', null],
  [['Shift'], 'ArrowDown', null],
  [['Control'], 'ArrowLeft', null],
  [['Meta'], 'ArrowRight', null],
];

// The control the focus has walked to from the up arrow, or null when it is there still or on
// no control.
function walkedTo() {
  const focused = document.activeElement;
  const name = focused?.closest('.control') ? focused.getAttribute('aria-label') ?? focused.textContent : null;
  return name === 'Вверх' ? null : name;
}

// Each key in a game of its own, which starts with the focus on the up arrow: a key the browser
// takes may leave the page without the keys.
test('a key walks the focus once, and not at all with a modifier that keeps it from walking', async () => {
  const seen = [];
  for (const [held, key] of cases) {
    const game = await Game.open(opened.browser, opened.server.url);
    try {
      for (const modifier of held) await game.page.keyboard.down(modifier);
      await game.page.keyboard.press(key);
      for (const modifier of [...held].reverse()) await game.page.keyboard.up(modifier);
      seen.push([held, key, await game.page.evaluate(walkedTo)]);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  }
  assert.deepEqual(seen, cases);
});
