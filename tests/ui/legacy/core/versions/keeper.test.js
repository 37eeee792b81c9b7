import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createKeeper, PRE_FAILED } from '../../../../../ui/legacy/core/versions/keeper.js';
import { AUTO_DELAY, AUTO_EVERY } from '../../../../../ui/legacy/core/versions/versions.js';
import { metaOf } from '../../../../../ui/legacy/core/versions/meta.js';
import { parts } from '../../../../../ui/legacy/core/estimate/exchange.js';
import { pid, replaceContent } from '../../../../../ui/legacy/core/estimate/identity.js';
import { freshRecord } from '../../../../../ui/legacy/core/estimate/record.js';
import { S, commit, afterCommit, useStorage } from '../../../../../ui/legacy/state.js';
import { loaded, price } from '../mini-db.js';

// The version store as a Map; `fail` makes every write refuse as a full storage does.
function memStore() {
  const m = new Map();
  const out = (v) => structuredClone(v);
  return {
    m,
    puts: 0,
    fail: false,
    async put(r) {
      if (this.fail) throw Object.assign(new Error('The quota has been exceeded.'), { name: 'QuotaExceededError' });
      this.puts++;
      m.set(r.id, out(r));
    },
    async del(id) { m.delete(id); },
    async get(id) { return m.has(id) ? out(m.get(id)) : undefined; },
    async byPid(p) { return [...m.values()].filter((v) => v.pid === p).map(out); },
    async all() { return [...m.values()].map(out); },
  };
}

// A small priced project and a keeper over it, with a clock the test moves.
function setup() {
  const ctx = loaded({ ...freshRecord(), pid: 'p1' });
  price(ctx, { 'L.01': 120000, 'L.04': 200000 });
  ctx.rec.set.proyek = 'Gudang';
  ctx.rec.bag = [{ id: 'b1', n: 'Pekerjaan Persiapan' }];
  ctx.rec.rab = [{ id: 'r1', a: '1.1.1.1', v: 10, b: 'b1' }];
  const clock = { t: 1765700000000 };
  const store = memStore();
  const keeper = createKeeper({
    store,
    current: () => ({ pid: pid(ctx.rec), data: parts(ctx), name: ctx.rec.set.proyek }),
    meta: (d) => metaOf(ctx.db, d),
    now: () => clock.t,
  });
  return { ctx, clock, store, keeper };
}

const kinds = (store, kind) => [...store.m.values()].filter((v) => v.kind === kind).sort((a, b) => a.t - b.t);

test('automatic versions: one per burst of commits, none within 10 minutes, none of an unchanged project', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const { ctx, clock, store, keeper } = setup();
  useStorage({ setItem() {}, getItem: () => null });
  S.ctx = ctx;
  let running = null;
  afterCommit(AUTO_DELAY, () => { running = keeper.auto(); });
  const edit = async (v) => {
    ctx.rec.rab[0].v = v;
    commit();
    t.mock.timers.tick(AUTO_DELAY);
    await running;
  };

  for (let i = 1; i <= 10; i++) {
    ctx.rec.rab[0].v = i;
    commit();
    t.mock.timers.tick(300);
  }
  t.mock.timers.tick(AUTO_DELAY);
  await running;
  assert.equal(store.puts, 1, 'ten quick edits: one automatic version');
  const first = kinds(store, 'auto')[0];
  assert.equal(first.ni, 1);
  assert.equal(first.n, 'Gudang');
  assert.ok(first.tot > 0);

  clock.t += AUTO_EVERY - 1;
  await edit(11);
  assert.equal(store.puts, 1, 'not before 10 minutes');
  clock.t += 1;
  await edit(12);
  assert.equal(store.puts, 2);

  clock.t += AUTO_EVERY;
  await edit(12); // the same content again
  assert.equal(store.puts, 2, 'an unchanged project adds no automatic version');
  assert.equal(await running, null);
});

test('the 26th automatic version drops the oldest automatic one and leaves manual versions', async () => {
  const { ctx, clock, store, keeper } = setup();
  for (let i = 0; i < 3; i++) {
    clock.t += 1000;
    await keeper.save('manual', `m${i}`);
  }
  const autos = [];
  for (let i = 0; i < 26; i++) {
    clock.t += AUTO_EVERY;
    ctx.rec.rab[0].v = 100 + i;
    autos.push((await keeper.auto()).id);
  }
  assert.deepEqual(kinds(store, 'auto').map((v) => v.id), autos.slice(1));
  assert.equal(kinds(store, 'manual').length, 3);
  const listed = await keeper.list('p1');
  assert.equal(listed.length, 28);
  assert.equal(listed[0].id, autos[25], 'newest first');
  assert.equal(listed[0].data, undefined, 'the list carries no data');
});

test('a restore saves the present state first, and restoring that version brings it back', async () => {
  const { ctx, clock, store, keeper } = setup();
  const replace = (data) => replaceContent(ctx, pid(ctx.rec), data);
  const early = await keeper.save('manual', 'awal');
  clock.t += 60000;
  ctx.rec.rab[0].v = 99;
  ctx.rec.rab.push({ id: 'r2', a: '1.1.1.1', v: 5, b: 'b1' });

  const msg = await keeper.restore(early, { replace });
  assert.match(msg, /^Proyek dikembalikan ke versi .+\. Kondisi sebelumnya disimpan sebagai versi “Sebelum pemulihan”\.$/);
  assert.deepEqual(ctx.rec.rab.map((r) => r.v), [10]);
  const [pre] = kinds(store, 'pre');
  assert.match(pre.label, /^Otomatis sebelum memulihkan versi \d+ \w+ \d{4} \d\d\.\d\d$/);

  clock.t += 60000;
  await keeper.restore((await keeper.list('p1')).find((v) => v.id === pre.id), { replace });
  assert.deepEqual(ctx.rec.rab.map((r) => r.v), [99, 5]);
  assert.equal(pid(ctx.rec), 'p1');
  assert.equal(kinds(store, 'pre').length, 2);
});

test('a restore whose safety version cannot be saved changes nothing', async () => {
  const { ctx, store, keeper } = setup();
  const v = await keeper.save('manual', '');
  ctx.rec.rab[0].v = 77;
  store.fail = true;
  let replaced = false;
  await assert.rejects(keeper.restore(v, { replace: () => { replaced = true; } }), (e) => e.message.startsWith(PRE_FAILED) && /quota/.test(e.message));
  assert.equal(replaced, false);
  assert.equal(ctx.rec.rab[0].v, 77);
  assert.equal(store.m.size, 1);
});

test('the newest version of any project is offered, never one from the waste bin', async () => {
  const { clock, store, keeper } = setup();
  await keeper.save('auto', '');
  clock.t += 10;
  const other = await keeper.save('manual', '', { pid: 'p2', data: { main: { set: { proyek: 'Lain' } } } });
  clock.t += 10;
  await store.put({ id: 'vbin', pid: 'p3', t: clock.t, kind: 'hapus', data: {} });
  assert.equal((await keeper.newest()).id, other.id);
  assert.equal((await keeper.newest()).n, 'Lain');
  assert.deepEqual((await keeper.list('p3')), []);
});
