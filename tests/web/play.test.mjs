// The player's cases in the browser the environment names.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {cases} from './cases.mjs';
import {Game} from './game.mjs';
import {session} from './harness.mjs';

const opened = session();

for (const row of cases) {
  test(row.name, {skip: row.skip}, async () => {
    const open = () => Game.open(opened.browser, opened.server.url, row.viewport);
    const game = await open();
    try {
      await row.run(game, open);
      assert.deepEqual(game.errors, [], 'the page reports no error');
    } finally {
      await game.close();
    }
  });
}
