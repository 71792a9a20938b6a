// What a screen reader is told as one round is played by keys alone: the game window's polite
// live region names the board after each press, the focus staying on the button pressed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {test} from 'node:test';

import {Game} from './game.mjs';
import {browserName, session} from './harness.mjs';

const opened = session();
const {round} = JSON.parse(fs.readFileSync(new URL('../shared/told.json', import.meta.url)));
const buttons = {U: 'Вверх', R: 'Вправо', D: 'Вниз', L: 'Влево', Z: 'ЗАНОВО'};

// The game window's live region, and the control that holds the focus.
function heard() {
  const window = [...document.querySelectorAll('.window')]
      .find(item => item.querySelector('.caption').textContent === 'Тюпалка');
  const regions = [...window.querySelectorAll('[aria-live]')];
  const focused = document.activeElement;
  return {
    regions: regions.map(region => [region.getAttribute('aria-live'), region.textContent]),
    focus: focused.getAttribute('aria-label') ?? focused.textContent,
  };
}

// The live region's words as the browser's accessibility tree holds them.
async function inTree(game, client) {
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  return nodes.filter(node => !node.ignored && node.role?.value === 'StaticText')
      .map(node => node.name.value);
}

// The board's pieces in the tree: each image's name, and its cell as its description.
async function boardInTree(client) {
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  return new Map(nodes.filter(node => !node.ignored && node.role?.value === 'image' && node.description)
      .map(node => [node.name.value, node.description.value]));
}

// Each piece a sentence places, by name, with its cell; a step's sentence places the figure first.
function cellsIn(sentence) {
  return [...sentence.matchAll(/([^.:]+): (ряд \d+, столбец \d+)\./g)].map(([, name, cell]) => [name.trim(), cell]);
}

// Where the pieces stand after the sentence, as the board's words had them before it.
function placedAfter(board, told) {
  if (told.startsWith('Новый раунд')) return new Map(cellsIn(told));
  const after = new Map(board).set('Человечек', cellsIn(told)[0][1]);
  for (const [, name] of told.matchAll(/Взято: ([^.]+)\./g)) after.delete(name);
  return after;
}

test('after each key a screen reader is told the board, and the focus stays where it was', async () => {
  const game = await Game.open(opened.browser, opened.server.url);
  try {
    const client = browserName === 'chromium' ? await game.page.createCDPSession() : null;
    let seen = await game.page.evaluate(heard);
    assert.equal(seen.regions.length, 1);
    assert.match(seen.regions[0][1], /^Новый раунд\. Человечек: ряд 15, столбец 15\. Кулон: ряд 1, столбец 1\./);
    let board = placedAfter(new Map(), seen.regions[0][1]);
    if (client) assert.deepEqual(await boardInTree(client), board);
    for (const {presses, told} of round) {
      for (const press of presses) {
        // The arrow keys walk the focus to the button, Space presses it.
        for (let walks = 0; (await game.page.evaluate(heard)).focus !== buttons[press]; ++walks) {
          assert.ok(walks < 20, `no ${buttons[press]} within reach`);
          await game.key('ArrowRight');
        }
        await game.key(' ');
      }
      seen = await game.page.evaluate(heard);
      assert.deepEqual(seen.regions, [['polite', told]], presses);
      assert.equal(seen.focus, buttons[presses.at(-1)]);
      if (client) assert.ok((await inTree(game, client)).includes(told), `${told} in the tree`);
      board = placedAfter(board, told);
      if (client) assert.deepEqual(await boardInTree(client), board, `the board in the tree after ${presses}`);
    }
    assert.deepEqual(game.errors, []);
  } finally {
    await game.close();
  }
});
