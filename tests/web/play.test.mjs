// The player's cases in the browser the environment names.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {cases} from './cases.mjs';
import {Game} from './game.mjs';
import {launch, serve} from './harness.mjs';

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

for (const row of cases) {
  test(row.name, {skip: row.skip}, async () => {
    const open = () => Game.open(browser, server.url, row.viewport);
    const game = await open();
    try {
      await row.run(game, open);
      assert.deepEqual(game.errors, [], 'the page reports no error');
    } finally {
      await game.close();
    }
  });
}
