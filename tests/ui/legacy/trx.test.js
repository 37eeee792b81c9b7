import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createUndo, rabRow, applySettings, createTrx, putRows, markSeen, UNDO_MAX, OTHER_BAG, SEEN_KEY, BIM_VERSION_LABEL, NOT_KEPT } from '../../../ui/legacy/trx.js';
import { loaded, price } from './core/mini-db.js';
import { revAdd, MAXREV } from '../../../ui/legacy/core/contract/revisions.js';
import { calc } from '../../../ui/legacy/core/estimate/calc.js';

// A state that is a number; restoring sets it and, like a commit, could be recorded again.
function counter() {
  const s = { v: 0, restores: 0 };
  const undo = createUndo({
    snap: () => String(s.v),
    restore: (text) => {
      s.v = Number(text);
      s.restores++;
      assert.equal(undo.rec(), false, 'a restore is not recorded as a step');
    },
  });
  return { s, undo };
}

test('undo: nothing to undo after a reset; one committed change is undone and redone', () => {
  const { s, undo } = counter();
  undo.reset();
  assert.equal(undo.undo(), false);
  assert.deepEqual(undo.state(), { undo: false, redo: false });
  s.v = 5;
  assert.equal(undo.rec(), true);
  assert.equal(undo.rec(), false, 'the same state twice is one step');
  assert.equal(undo.undo(), true);
  assert.equal(s.v, 0);
  assert.deepEqual(undo.state(), { undo: false, redo: true });
  assert.equal(undo.rec(), false, 'the write after a restore is not a new step');
  assert.equal(undo.redo(), true);
  assert.equal(s.v, 5);
  assert.equal(undo.redo(), false);
});

test('undo records a pending change first, and a new change drops the redo steps', () => {
  const { s, undo } = counter();
  undo.reset();
  s.v = 1;
  undo.rec();
  s.v = 2; // changed, not yet recorded
  assert.equal(undo.undo(), true);
  assert.equal(s.v, 1, 'undo goes back from the unrecorded change');
  s.v = 9;
  undo.rec();
  assert.equal(undo.redo(), false);
});

test('the history keeps 40 steps', () => {
  const { s, undo } = counter();
  undo.reset(); // step 0
  for (let i = 1; i <= UNDO_MAX; i++) {
    s.v = i;
    undo.rec();
  }
  let n = 0;
  while (undo.undo()) n++;
  assert.equal(n, UNDO_MAX - 1);
  assert.equal(s.v, 1, 'the oldest step (0) was dropped by the 41st');
});

test('a state that cannot be taken is no step', () => {
  const undo = createUndo({ snap: () => { throw new Error('cyclic'); }, restore: () => {} });
  undo.reset();
  assert.equal(undo.rec(), false);
  assert.equal(undo.undo(), false);
});

function project() {
  const ctx = loaded();
  price(ctx, { 'L.01': 100000, 'L.03': 150000, 'M.0001': 1500 });
  ctx.rec.bag = [{ id: 'b1', n: 'Pekerjaan Persiapan' }];
  ctx.rec.rab = [
    { id: 'r1', a: '1.1.1.1', v: 120, b: 'b1' },
    { id: 'r2', a: 'X.TIDAK.ADA', v: 2.5, b: 'b1', u: 'Pos lain', ifk: 'g1', vs: 'Model IFC: lantai 1' },
  ];
  ctx.rec.set = { proyek: 'Gudang', oh: 10, ppn: 11 };
  return ctx;
}

test('the summary of a RAB row', () => {
  const ctx = project();
  assert.deepEqual(rabRow(ctx, 0), {
    i: 0, id: 'r1', ifk: '', a: '1.1.1.1', n: 'Pembersihan 1 m2 lapangan', s: 'm2', v: 120,
    u: 'Pembersihan 1 m2 lapangan', vs: '', bag: 'Pekerjaan Persiapan',
  });
  assert.deepEqual(rabRow(ctx, 1), {
    i: 1, id: 'r2', ifk: 'g1', a: 'X.TIDAK.ADA', n: '', s: '', v: 2.5, u: 'Pos lain', vs: 'Model IFC: lantai 1', bag: 'Pekerjaan Persiapan',
  });
  assert.equal(rabRow(ctx, 2), null);
  assert.equal(rabRow(ctx, '0'), null);
});

test('settings from the shell: percentages read as Indonesian numbers, the rest as text', () => {
  const set = { oh: 10 };
  applySettings(set, { oh: '2,5', ppn: '2.5', proyek: null, lok: 12, ta: '2026' });
  assert.deepEqual(set, { oh: 2.5, ppn: 2.5, proyek: '', lok: '12', ta: '2026' });
});

function trxOver(ctx, more = {}) {
  const S = { ctx, tab: 'rab', ui: { autoOpen: false, open: new Set() } };
  const seen = { commits: 0, renders: 0, tabs: [] };
  const trx = createTrx({
    S,
    commit: () => seen.commits++,
    render: () => seen.renders++,
    saveNow: () => true,
    goTab: (id) => { S.tab = id; seen.tabs.push(id); },
    tabDef: (id) => ['set', 'rab', 'hsd'].includes(id),
    tabList: () => [['set', 'Proyek & pengaturan'], ['rab', 'RAB']],
    groupList: () => [['Perencanaan', ['set', 'rab']]],
    newProject: async () => true,
    templates: async () => [['r1', 'Rumah']],
    doc: { querySelector: () => null },
    ref: { IKK: [], ACU: [] },
    ...more,
  });
  return { trx, S, seen };
}

test('TRX: changes go through commit and redraw, reads follow the record', () => {
  const ctx = project();
  const { trx, S, seen } = trxOver(ctx);
  assert.ok(Object.isFrozen(trx));
  assert.equal(trx.go('ahsp'), false);
  assert.equal(trx.go('hsd'), true);
  assert.equal(S.tab, 'hsd');
  trx.setProject({ ppn: '12,5', proyek: 'Gudang Baru' });
  assert.deepEqual([ctx.rec.set.ppn, ctx.rec.set.proyek], [12.5, 'Gudang Baru']);
  assert.deepEqual([seen.commits, seen.renders], [1, 1]);
  const copy = trx.project();
  copy.proyek = 'diubah';
  assert.equal(ctx.rec.set.proyek, 'Gudang Baru', 'project() is a copy');
  assert.deepEqual(trx.summary(), { total: calc(ctx).total, items: 2 });
  assert.equal(trx.removeIfcRows(['tidak-ada']), 0);
  assert.equal(seen.commits, 1, 'nothing deleted, nothing committed');
  assert.deepEqual(trx.ifcRows(), [{ ifk: 'g1', a: 'X.TIDAK.ADA', v: 2.5 }]);
  assert.equal(trx.removeIfcRows(['g1']), 1);
  assert.equal(ctx.rec.rab.length, 1);
});

test('TRX undo restores the record and its rows', () => {
  const ctx = project();
  const { trx } = trxOver(ctx);
  trx.undoReset();
  ctx.rec.rab[0].v = 999;
  ctx.rec.set.proyek = 'Ganti';
  assert.equal(trx.undoRec(), true);
  assert.equal(trx.undo(), 'perubahan terakhir', 'two parts changed at once');
  assert.equal(ctx.rec.rab[0].v, 120);
  assert.equal(ctx.rec.set.proyek, 'Gudang');
  assert.equal(trx.undoRec(), false, 'the restored state is the current step');
  assert.equal(trx.redo(), 'perubahan terakhir');
  assert.equal(ctx.rec.rab[0].v, 999);
  ctx.rec.rab[1].v = 3;
  trx.undoRec();
  assert.equal(trx.undo(), 'volume item “Pos lain”');
  assert.equal(trx.redo(), 'volume item “Pos lain”');
});

test('TRX undo: audit trail writes are no steps, and undo keeps the trail as it is', () => {
  const ctx = project();
  const { trx } = trxOver(ctx);
  trx.undoReset();
  ctx.rec.rab[1].v = 3;
  assert.equal(trx.undoRec(), true);
  // The audit recorder writes its entry into the record after the save.
  ctx.rec.aud = { L: [{ t: 1, d: 'volume' }], s: { total: 1 } };
  assert.equal(trx.undoRec(), false, 'an audit entry alone is no step');
  assert.equal(trx.undo(), 'volume item “Pos lain”', 'the user change is undone, not the audit entry');
  assert.notEqual(ctx.rec.rab[1].v, 3);
  assert.deepEqual(ctx.rec.aud, { L: [{ t: 1, d: 'volume' }], s: { total: 1 } });
});

test('TRX run: a selector that matches nothing answers false after about 2 s', async () => {
  const { trx, seen } = trxOver(project());
  const t0 = Date.now();
  assert.equal(await trx.run('set', '#tidak-ada'), false);
  assert.ok(Date.now() - t0 >= 1900);
  assert.deepEqual(seen.tabs, ['set']);
  assert.equal(await trx.run(null, '[[bukan selector'), false);
});

test('rows from a model: added, updated by link key, skipped without an analysis or a volume', () => {
  const ctx = project();
  const ids = ['n1', 'n2', 'n3'];
  const env = { now: 0, random: () => 0.5, rowId: () => ids.shift() };
  const first = putRows(ctx, [
    { ifk: 'k1', a: '1.1.1.1', v: 10.12345, bag: 'Struktur (BIM)', ro: [2] },
    { ifk: 'k2', a: '1.1.1.1', v: 5, ro: [1], vs: 'Model IFC: dinding' },
    { ifk: 'k3', a: 'X.TIDAK.ADA', v: 1 },
    { ifk: 'k4', a: '1.1.1.1', v: -1 },
    { ifk: 'k5', a: '1.1.1.1', v: '' },
  ], {}, env);
  assert.deepEqual(first, { added: 2, updated: 0, skipped: 3, removed: 0 });
  const k1 = ctx.rec.rab.find((r) => r.ifk === 'k1');
  assert.equal(k1.v, 10.123);
  assert.equal(ctx.rec.bag.find((b) => b.id === k1.b).n, 'Struktur (BIM)');
  assert.equal(ctx.rec.bag.find((b) => b.id === ctx.rec.rab.find((r) => r.ifk === 'k2').b).n, OTHER_BAG);

  const again = putRows(ctx, [{ ifk: 'k2', a: '1.1.1.1', v: 7, vs: 'Model IFC: dinding lt 2', sg: 'Lantai 2' }], {}, env);
  assert.deepEqual(again, { added: 0, updated: 1, skipped: 0, removed: 0 });
  const k2 = ctx.rec.rab.filter((r) => r.ifk === 'k2');
  assert.equal(k2.length, 1, 'the same link key updates its row');
  assert.deepEqual([k2[0].v, k2[0].vs, k2[0].sg], [7, 'Model IFC: dinding lt 2', 'Lantai 2']);
});

test('rows from a model: own rows first in a section, model rows by work order, emptied model sections removed', () => {
  const ctx = project();
  ctx.rec.bag.push({ id: 'b2', n: 'Kosong tapi milik pengguna' }, { id: 'b3', n: 'Atap (BIM)' });
  ctx.rec.rab.push({ id: 'r3', a: '1.1.1.1', v: 1, b: 'b3', ifk: 'old' }, { id: 'r4', a: '1.1.1.1', v: 1, b: 'b1' });
  const out = putRows(ctx, [
    { ifk: 'c', a: '1.1.1.1', v: 1, bag: 'Pekerjaan Persiapan', ro: [1, 2] },
    { ifk: 'b', a: '1.1.1.1', v: 1, bag: 'Pekerjaan Persiapan', ro: [1] },
    { ifk: 'a', a: '1.1.1.1', v: 1, bag: 'Pekerjaan Persiapan' },
  ], { dropIfk: ['old'], drop: ['r1'] }, { now: 0, random: () => 0 });
  assert.equal(out.removed, 2);
  // r4 is the user's own row; g1 (row r2) and a have no work order and keep their order.
  assert.deepEqual(ctx.rec.rab.map((r) => r.ifk || r.id), ['r4', 'b', 'c', 'g1', 'a']);
  assert.deepEqual(ctx.rec.bag.map((b) => b.n), ['Pekerjaan Persiapan', 'Kosong tapi milik pengguna'], 'the emptied model section goes, the user\'s empty section stays');
});

test('a new section from a model takes its place by rank', () => {
  const ctx = project();
  ctx.rec.bag.push({ id: 'b9', n: 'Atap' });
  putRows(ctx, [{ ifk: 'x', a: '1.1.1.1', v: 1, bag: 'Struktur' }], { rank: { 'Pekerjaan Persiapan': 1, Struktur: 3, Atap: 5 } }, { now: 1, random: () => 0.1 });
  assert.deepEqual(ctx.rec.bag.map((b) => b.n), ['Pekerjaan Persiapan', 'Struktur', 'Atap']);
  assert.match(ctx.rec.bag[1].id, /^bim1[0-9a-z]{4}$/);
});

test('TRX addRab commits once and answers the counts', async () => {
  const ctx = project();
  const { trx, seen } = trxOver(ctx);
  const r = await trx.addRab([{ ifk: 'z', a: '1.1.1.1', v: 2 }], {});
  assert.deepEqual(r, { added: 1, updated: 0, skipped: 0, removed: 0, rev: '' });
  assert.deepEqual([seen.commits, seen.renders], [1, 1]);
});

test('TRX addRab with keep: the "bim" version first; without it nothing changes', async () => {
  const failing = [
    ['no version store', {}],
    ['the store rejects', { saveVersion: async () => { throw new Error('disk penuh'); } }],
    ['the store declines', { saveVersion: async () => false }],
  ];
  for (const [name, more] of failing) {
    const ctx = project();
    const before = JSON.stringify(ctx.rec);
    const { trx, seen } = trxOver(ctx, more);
    await assert.rejects(trx.addRab([{ ifk: 'z', a: '1.1.1.1', v: 2, bag: 'Baru (BIM)' }], { keep: true }), { message: NOT_KEPT }, name);
    assert.equal(JSON.stringify(ctx.rec), before, name);
    assert.equal(seen.commits, 0, name);
  }
  const ctx = project();
  const saved = [];
  const { trx, seen } = trxOver(ctx, { saveVersion: async (kind, label) => { saved.push([kind, label, ctx.rec.rab.length]); return { id: 1 }; } });
  const n = ctx.rec.rab.length;
  const r = await trx.addRab([{ ifk: 'z', a: '1.1.1.1', v: 2.00049, bag: 'Baru (BIM)' }, { ifk: 'y', a: '1.1.1.1', v: 1 }], { keep: true });
  assert.deepEqual([r.added, seen.commits], [2, 1]);
  assert.deepEqual(saved, [['bim', BIM_VERSION_LABEL, n]], 'the version holds the record as it was before the send');
  assert.equal(ctx.rec.rab.find((x) => x.ifk === 'z').v, 2);
});

test('seen tutorial topics are kept once each, whatever was stored before', () => {
  const store = new Map([[SEEN_KEY, '{rusak']]);
  const storage = { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, v) };
  markSeen(storage, 'rab');
  markSeen(storage, 'hsd');
  markSeen(storage, 'rab');
  assert.deepEqual(JSON.parse(store.get(SEEN_KEY)), ['rab', 'hsd']);
});

test('TRX revAdd: the new revision name after a commit, "" when the list is full or the page has none', () => {
  const ctx = project();
  const { trx, seen } = trxOver(ctx);
  assert.equal(trx.revAdd('x'), '');
  const S = { ctx, tab: 'rab', ui: {} };
  let commits = 0;
  const withRevs = createTrx({
    S, commit: () => commits++, render: () => {}, doc: { querySelector: () => null },
    revAdd: (note) => revAdd(ctx, calc(ctx), note).rev?.n || '',
  });
  assert.equal(withRevs.revAdd('Kontrak'), 'Rev.0');
  assert.deepEqual([ctx.rec.revs[0].note, commits], ['Kontrak', 1]);
  while (ctx.rec.revs.length < MAXREV) withRevs.revAdd('');
  commits = 0;
  assert.equal(withRevs.revAdd('lagi'), '');
  assert.equal(commits, 0);
  assert.equal(seen.commits, 0);
});

test('TRX photos: report photos in report order with their pictures; unreadable ones left out', async () => {
  const ctx = project();
  ctx.rec.log = [
    { id: 'g1', d: '2026-03-02', f: [{ id: 'fa', c: 'Galian' }, { id: 'fb' }] },
    { id: 'g2', d: '2026-03-01', f: [{ id: 'fc', c: 'Urug' }, { id: 'fd' }] },
  ];
  const PIC = 'data:image/jpeg;base64,/9j/4AAQ';
  const store = { fa: PIC, fb: 'javascript:alert(1)', fc: PIC };
  const S = { ctx, tab: 'rab', ui: {} };
  const trx = createTrx({
    S, commit: () => {}, render: () => {}, doc: { querySelector: () => null },
    getFoto: async (id) => {
      if (id === 'fd') throw new Error('store closed');
      return store[id] ?? null;
    },
  });
  assert.deepEqual(await trx.photos(), [
    { d: '2026-03-02', c: 'Galian', id: 'fa', u: PIC },
    { d: '2026-03-01', c: 'Urug', id: 'fc', u: PIC },
  ]);
});
