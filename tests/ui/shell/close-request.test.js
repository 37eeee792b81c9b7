import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installLifecycle } from '../../../ui/shell/lifecycle.js';

// The window's close request after a failed write: "Tutup tanpa menyimpan" lets the next close go
// through without writing, and only that one; later closes write pending changes again.
test('leaving without the last changes holds for one close request only', async () => {
  const answers = [];
  const app = {
    st: { info: { path: '/tmp/a.tarumesa' } },
    host: {},
    syncer: {},
    doc: {},
    svc: { modal: async () => answers.shift(), toast: () => {} },
  };
  installLifecycle(app);
  let writes = 0;
  let failing = true;
  app.flushAll = async () => {
    writes++;
    if (failing) throw new Error('disk penuh');
  };
  const close = async () => {
    const event = { prevented: false, preventDefault() { this.prevented = true; } };
    const ok = await app.onWindowClose(event);
    await new Promise((r) => setTimeout(r, 0)); // the question is asked after the handler returns
    await new Promise((r) => setTimeout(r, 0));
    return { ok, prevented: event.prevented };
  };

  answers.push('discard');
  assert.deepEqual(await close(), { ok: false, prevented: true });
  assert.equal(writes, 1);
  // The close that follows the decision leaves without writing …
  assert.deepEqual(await close(), { ok: true, prevented: false });
  assert.equal(writes, 1);
  // … and the next one writes pending changes again.
  failing = false;
  assert.deepEqual(await close(), { ok: true, prevented: false });
  assert.equal(writes, 2);
  // "Batal" keeps the window and decides nothing.
  failing = true;
  answers.push('cancel');
  assert.deepEqual(await close(), { ok: false, prevented: true });
  answers.push('cancel');
  assert.deepEqual(await close(), { ok: false, prevented: true });
  assert.equal(writes, 4);
});
