import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  createCtx, freshRecord, typ, isKost, buildHM, hsdOf, ahspOf, cname0, nextKost, peekKost, addKost,
  kostUse, migKost, normRab,
} from '../../../../../ui/legacy/core/estimate/record.js';

const ctxOf = (rec) => {
  const ctx = createCtx(null, rec);
  buildHM(ctx);
  return ctx;
};

test('component kinds are decided by the code; custom codes carry their own', () => {
  const ctx = ctxOf({
    hsd: [{ k: 'Kost-1', t: 'A' }, { k: 'Kost-2', t: 'C' }, { k: 'Kost-3', t: 'X' }, { k: 'Kost-4' }, { k: 'SMKK', t: 'A' }],
  });
  const cases = [['L.01', 'A'], ['L.12c', 'A'], ['E.0001', 'C'], ['M.0001', 'B'], ['M.0064P', 'B'], ['SMKK', 'B'],
    ['Kost-1', 'A'], ['Kost-2', 'C'], ['Kost-3', 'B'], ['Kost-4', 'B'], ['Kost-9', 'B'], ['bata lokal', 'B'], ['', 'B']];
  for (const [k, t] of cases) assert.equal(typ(ctx, k), t, k);
  assert.equal(isKost('Kost-1'), true);
  assert.equal(isKost('Kost/user-1'), false);
  assert.equal(isKost(undefined), false);
});

test('look-ups by code take the first entry and follow changes after an index rebuild', () => {
  const a1 = { k: '1.1', n: 'first', c: [{ k: 'M.1' }, { k: 'M.2', n: 'Label' }, { k: 'M.3' }] };
  const a2 = { k: '1.1', n: 'second', c: [] };
  const ctx = ctxOf({ hsd: [{ k: 'M.1', n: 'Semen', h: 1 }, { k: 'M.1', n: 'Dup', h: 2 }], ahsp: [a1, a2] });
  assert.equal(hsdOf(ctx, 'M.1').n, 'Semen');
  assert.equal(ahspOf(ctx, '1.1'), a1);
  assert.deepEqual(a1.c.map((c) => cname0(ctx, c)), ['Semen', 'Label', 'M.3']);
  // A user analysis put in front without a rebuild is still found first.
  const mine = { k: '1.1', n: 'mine', u: 1, c: [] };
  ctx.rec.ahsp.unshift(mine);
  assert.equal(ahspOf(ctx, '1.1'), mine);
  ctx.rec.ahsp.push({ k: '9.9', n: 'new' });
  assert.equal(ahspOf(ctx, '9.9').n, 'new');
  assert.equal(ahspOf(ctx, 'none'), undefined);
});

test('the safety-cost hook runs before the price index is rebuilt', () => {
  const rec = { hsd: [{ k: 'SMKK', h: 0, t: 'B' }] };
  const ctx = createCtx(null, rec, { smkkSync: (c) => { c.rec.hsd[0].h = 5000; } });
  buildHM(ctx);
  assert.equal(hsdOf(ctx, 'SMKK').h, 5000);
});

test('next custom code fills the smallest gap over prices and analysis components', () => {
  const cases = [
    [{ hsd: [], ahsp: [] }, 'Kost-1'],
    [{ hsd: [{ k: 'Kost-1' }, { k: 'Kost-3' }], ahsp: [] }, 'Kost-2'],
    [{ hsd: [{ k: 'Kost-1' }], ahsp: [{ k: 'a', c: [{ k: 'Kost-2' }] }] }, 'Kost-3'],
    [{ hsd: [{ k: 'Kost-2' }, { k: 'Kost-x' }, { k: 'Kost-01' }], ahsp: [] }, 'Kost-3'],
    [{ hsd: [{ k: 'Kost-0' }, { k: 'M.0001' }] }, 'Kost-1'],
  ];
  for (const [rec, want] of cases) {
    const ctx = ctxOf(rec);
    assert.equal(nextKost(ctx), want, JSON.stringify(rec));
    assert.equal(peekKost(ctx), want);
  }
});

test('addKost appends a trimmed entry with its kind, indexes it, and kostUse finds its analyses', () => {
  const ctx = ctxOf({ hsd: [{ k: 'Kost-1', n: 'x', s: 'kg', h: 1, t: 'B' }], ahsp: [] });
  const rows = [['A', ' Tukang las ', ' OH ', 250000, 'A', 250000], ['Z', 'Pipa', 'm', undefined, 'B', 0], ['C', 'Genset', 'jam', 'x', 'C', 0]];
  const codes = rows.map(([kind, n, s, h, t, hh]) => {
    const k = addKost(ctx, kind, n, s, h);
    assert.deepEqual(hsdOf(ctx, k), { k, n: n.trim(), s: s.trim(), h: hh, t });
    return k;
  });
  assert.deepEqual(codes, ['Kost-2', 'Kost-3', 'Kost-4']);
  assert.equal(typ(ctx, 'Kost-2'), 'A');
  ctx.rec.ahsp.push({ k: 'AM.001', c: [{ k: 'Kost-2' }, { k: 'Kost-2' }] }, { k: 'AM.002', c: [{ k: 'M.1' }] }, { k: 'AM.003', c: [{ k: 'Kost-2' }] });
  assert.deepEqual(kostUse(ctx, 'Kost-2'), ['AM.001', 'AM.003']);
  assert.deepEqual(kostUse(ctx, 'Kost-3'), []);
});

test('old custom codes are converted everywhere they occur', () => {
  const rec = {
    set: { src: { 'Kost/user-4': 'toko', 'M.1': 'x' }, sa: { 'Kost/user-4': 'impor' } },
    hsd: [{ k: 'Kost/user-4', n: 'Bata lokal', h: 900 }, { k: 'Kost/user-12', n: 'Pipa' }, { k: 'Kost/userx-1' }, { k: 'M.1' }],
    ahsp: [{ k: 'AM.001', u: 1, c: [{ k: 'Kost/user-4', q: 1 }, { k: 'M.1', q: 2 }] }],
    buy: { 'Kost/user-4': { u: 'rit' } },
    sewa: { 'Kost/user-12': { B: 1 } },
  };
  const ctx = ctxOf(rec);
  assert.equal(migKost(ctx), 2);
  assert.deepEqual(rec.hsd.map((e) => e.k), ['Kost-4', 'Kost-12', 'Kost/userx-1', 'M.1']);
  assert.deepEqual(rec.ahsp[0].c.map((c) => c.k), ['Kost-4', 'M.1']);
  assert.deepEqual(rec.buy, { 'Kost-4': { u: 'rit' } });
  assert.deepEqual(rec.sewa, { 'Kost-12': { B: 1 } });
  assert.deepEqual(rec.set.src, { 'M.1': 'x', 'Kost-4': 'toko' });
  assert.deepEqual(rec.set.sa, { 'Kost-4': 'impor' });
  assert.equal(migKost(ctx), 0);
  assert.equal(nextKost(ctx), 'Kost-1');
});

test('row normalisation: project id, detail-row volume mode and unique new row ids', () => {
  const rec = {
    rab: [
      { id: 'rkeep001', a: '1', bv: [{ n: '1' }] },
      { a: '2', bv: [] },
      { a: '3', vm: 'r', bv: [{}] },
      { a: '4' },
      { a: '5' },
    ],
  };
  const ctx = ctxOf(rec);
  normRab(ctx);
  assert.equal(rec.pid, 'p0');
  assert.deepEqual(rec.rab.map((r) => r.vm), ['r', undefined, 'r', undefined, undefined]);
  assert.equal(rec.rab[0].id, 'rkeep001');
  const ids = rec.rab.map((r) => r.id);
  for (const id of ids) assert.match(id, /^r[0-9a-z]{7}$/);
  assert.equal(new Set(ids).size, ids.length);
  const again = rec.rab.map((r) => r.id);
  normRab(ctx);
  assert.deepEqual(rec.rab.map((r) => r.id), again);
  const kept = { pid: 'pabc', rab: [] };
  normRab(ctxOf(kept));
  assert.equal(kept.pid, 'pabc');
});

test('a fresh record holds only the default settings', () => {
  assert.deepEqual(freshRecord(), { set: { oh: 10, ppn: 11, proyek: 'Proyek contoh' } });
  assert.notEqual(freshRecord().set, freshRecord().set);
});
