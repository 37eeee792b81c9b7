import { test } from 'node:test';
import assert from 'node:assert/strict';
import { wBesi, barLen, bsCalc, bsRow, bsKg, bsGroup } from '../../../../../ui/legacy/core/calculators/rebar.js';
import { csRow, csCalc, kkGeo, panels } from '../../../../../ui/legacy/core/calculators/paint.js';
import { bkRow, bkCalc, bkFirst } from '../../../../../ui/legacy/core/calculators/formwork.js';
import { kalkSave, kalkTotal, NEG_AREA } from '../../../../../ui/legacy/core/calculators/kinds.js';

const near = (a, b, tol = 1e-3) => assert.ok(Math.abs(a - b) <= tol, `${a} ≠ ${b}`);

test('bar lengths: hooks, laps beyond the mill length, percentage mode', () => {
  const cases = [
    // [element, clear length, diameter, installed length]
    [{ lm: 'sni' }, 6, 10, 6.24],
    [{ lm: 'sni' }, 14, 16, 15.024],
    // 35.2 m over 12 m bars with 0.4 m laps needs exactly 2 splices, not 3.
    [{ lm: 'sni' }, 34.96, 10, 36],
    [{ lm: 'sni', ld: '0', bp: '0' }, 14, 16, 15.024],
    [{ lm: 'pct', lap: '10' }, 6, 10, 6.6],
    [{ lm: 'pct', lap: '' }, 6, 10, 6],
  ];
  for (const [el, L, d, want] of cases) near(barLen(el, L, d), want, 1e-9);
  near(wBesi(10), 0.61654, 1e-9);
});

test('the beam example: main bars and stirrups in m and kg, and the total', () => {
  const el = { ...bsRow('balok'), L: '6' };
  const [main, stir] = bsCalc(el);
  assert.deepEqual([main.d, main.lb], [10, 'pokok']);
  near(main.len, 4 * 6.24);
  near(main.kg, 24.96 * 0.61654);
  assert.equal(stir.lb, 'sengkang 41 bh/elemen × 0,530 m');
  near(stir.len, 41 * 0.53);
  near(stir.kg, 21.73 * wBesi(8));
  near(bsKg(el), 15.3888 + 8.5743);
  // Two elements and an extra bar pair.
  const two = { ...el, n: '2', nb2: '2', dp2: '12' };
  const parts = bsCalc(two);
  assert.equal(parts.length, 3);
  near(parts[1].len, 2 * 2 * 6.288);
  assert.deepEqual(bsGroup([el, two]).map((g) => [g.kind, g.d]), [['Tulangan pokok', 10], ['Tulangan tambahan', 12], ['Sengkang', 8]]);
});

test('counts at float edges: 2.3 m at 10 cm, 4.35 m at 15 cm, a 255 cm footplate at 15 cm', () => {
  assert.match(bsCalc({ ...bsRow('balok'), L: '2,3', s: '10' })[1].lb, /^sengkang 24 /);
  assert.match(bsCalc({ ...bsRow('balok'), L: '4,35' })[1].lb, /^sengkang 30 /);
  near(bsCalc({ ...bsRow('fp'), P: '255', Lb: '255' })[0].len, 18 * 2.6);
});

test('footplate, slab and manual parts', () => {
  const fp = bsCalc(bsRow('fp'));
  assert.deepEqual(fp.map((p) => p.lb), ['footplat arah x', 'footplat arah y']);
  near(fp[0].len, 7 * 1.05);
  // A 4 × 3 m slab, two layers of Ø10-15: 21 bars of 4.24 m and 27 of 3.24 m per layer.
  const pl = bsCalc({ ...bsRow('pelat'), Lx: '4', Ly: '3' });
  near(pl[0].len, 2 * 21 * 4.24);
  near(pl[1].len, 2 * 27 * 3.24);
  near(bsCalc({ ...bsRow('manual'), pj: '100', lap: '5' })[0].len, 105);
});

test('zero and negative inputs give no weight and never a negative one', () => {
  const els = [
    { ...bsRow('balok'), L: '0' },
    { ...bsRow('balok'), L: '-3' },
    { ...bsRow('balok'), L: '3', n: '-2' },
    { ...bsRow('balok'), L: '3', b: '5', h: '5', nb: '0' },
    { ...bsRow('pelat'), Lx: '4', Ly: '-3' },
    { ...bsRow('fp'), P: '10' },
    { ...bsRow('manual'), pj: '-10' },
    { ...bsRow('manual'), pj: '10', dm: '0' },
  ];
  for (const el of els) {
    for (const p of bsCalc(el)) assert.ok(p.len >= 0 && p.kg >= 0, JSON.stringify(el));
  }
  assert.equal(bsKg(els[0]), 0);
  assert.equal(bsKg(els[2]), 0);
});

test('painted timber: door frame, leaf, battens, ceiling frame, fascia', () => {
  const cases = [
    [csRow('kp'), 1.224, '5,1 m × keliling cat 0,24 m'],
    [{ ...csRow('kp'), ab: '1', sd: '4' }, 6 * 0.36],
    [{ ...csRow('kj'), tg: '1' }, (4.8 + 1.2) * 0.24],
    [csRow('dp'), 0.8 * 2 * 2 + 2 * 2.8 * 0.035, '0,8 × 2 m × 2 sisi + tepi keliling 0,196 m²'],
    [{ ...csRow('rg'), A: '30' }, 100 * 0.1],
    [{ ...csRow('rg'), A: '30', s: '0' }, 0],
    [{ ...csRow('rp'), A: '36' }, 120 * 0.24],
    [{ ...csRow('ls'), P: '20' }, 20 * 0.43],
    [{ ...csRow('gd'), P: '4', n: '3' }, 12 * 0.4],
    [{ ...csRow('bl'), P: '-4' }, 0],
  ];
  for (const [el, v, ex] of cases) {
    const r = csCalc(el);
    near(r.v, v);
    if (ex) assert.equal(r.ex, ex);
  }
});

test('trusses: king-post and Howe geometry, an odd panel count raised, sides by index', () => {
  const kp = { ...csRow('kk'), tp: 'k' };
  const g = kkGeo(kp);
  near(g.members[0].len, 2 * 4.1 / Math.cos(Math.PI / 6));
  near(g.members.reduce((s, m) => s + m.len, 0), 22.5307);
  near(csCalc(kp).v, 22.5307 * 1.05 * 0.4);
  const howe = { ...csRow('kk'), tp: 'h' };
  const h = kkGeo(howe);
  assert.deepEqual(h.members.map((m) => m.n), ['Kaki kuda-kuda (2 batang, termasuk tritisan)', 'Balok tarik', 'Batang tegak (3)', 'Batang diagonal (2)']);
  near(h.members[3].len, 2 * Math.hypot(1.75, 3.5 * Math.tan(Math.PI / 6)));
  near(h.members.reduce((s, m) => s + m.len, 0), 25.8563);
  assert.equal(csCalc(howe).ex, 'Kaki kuda-kuda 9,469 + Balok tarik 7 + Batang tegak 4,041 + Batang diagonal 5,346 m');
  assert.equal(panels({ np: '5' }), 6);
  assert.equal(panels({ np: '' }), 4);
  assert.equal(panels({ np: '1' }), 2);
  // A span whose joints fall on float noise: every panel still gets exactly one side.
  for (const L of ['0,3', '2,1', '7']) {
    for (const np of ['2', '6', '10']) {
      const m = kkGeo({ ...csRow('kk'), tp: 'p', L, np }).members;
      assert.equal(m[3].segs.length, Number(np) - 2, `${L} m, ${np} panels`);
    }
  }
});

test('formwork: every type, an opening subtracting its area', () => {
  const cases = [
    [{ ...bkRow('sl'), L: '10' }, 10 * 0.4],
    [{ ...bkRow('sl'), L: '10', bw: '1' }, 10 * 0.55],
    [{ ...bkRow('bl'), L: '10', tp: '12' }, 10 * (26 + 15) / 100],
    [{ ...bkRow('ko'), L: '3', n: '4' }, 4 * 3 * 0.6],
    [{ ...bkRow('kb'), L: '3' }, 3 * Math.PI * 0.3],
    [{ ...bkRow('pl'), Lx: '4', Ly: '3' }, 12 + 14 * 0.12],
    [{ ...bkRow('pl'), Lx: '4', Ly: '3', kl: '4' }, 12 + 4 * 0.12],
    [{ ...bkRow('kn'), L: '3', W: '1' }, 3 + 5 * 0.1],
    [bkRow('fp'), 4 * 0.25],
    [{ ...bkRow('dn'), L: '5', H: '3' }, 30],
    [{ ...bkRow('tg'), pm: '4', na: '12' }, 4 + 12 * 0.18 + 2 * (0.48 + 12 * 25 * 18 / 20000)],
    [{ ...bkRow('tg'), pm: '4', na: '12', ss: '0' }, 4 + 12 * 0.18],
    [{ ...bkRow('pg'), A: '1,5', n: '2' }, -3],
    [{ ...bkRow('pg'), A: '-1,5', n: '2' }, 0],
    [{ ...bkRow('dn'), L: '-5', H: '3' }, 0],
  ];
  for (const [el, v] of cases) near(bkCalc(el).v, v, 1e-9);
  assert.deepEqual(['Bekisting sloof', 'Bekisting kolom', 'Bekisting pelat lantai', 'Bekisting fondasi telapak', 'Bekisting tangga', 'Bekisting lain'].map(bkFirst), ['sl', 'ko', 'pl', 'fp', 'tg', 'bl']);
});

test('saving keeps hand lines, replaces its own earlier lines and counts openings', () => {
  const row = { v: 0, bv: [{ d: 'Diukur di lapangan', n: '', p: '', l: '', t: '', v: '5', k: 0 }, { d: '', n: '', p: '', l: '', t: '', v: '', k: 0 }] };
  const els = [{ ...bkRow('dn'), L: '5', H: '3', d: 'Dinding D1' }, { ...bkRow('pg'), A: '1,5', n: '2' }, { ...bkRow('dn'), L: '' }];
  assert.deepEqual(kalkSave(row, 'bk', els), { v: 27 });
  assert.equal(row.vm, 'r');
  assert.equal(row.v, 32);
  assert.deepEqual(row.bv.map((l) => [l.d, l.v, l.src]), [
    ['Diukur di lapangan', '5', undefined],
    ['Dinding D1 (bekisting)', '30', 'bk'],
    ['Pengurang (lubang/bukaan) (bekisting)', '-3', 'bk'],
  ]);
  assert.equal(row.bk.rows.length, 2, 'the empty element is not kept; the opening is');
  // Saving again replaces the calculator's lines only.
  kalkSave(row, 'bk', [{ ...bkRow('dn'), L: '2', H: '3' }]);
  assert.deepEqual(row.bv.map((l) => l.v), ['5', '12']);
  assert.equal(row.v, 17);
  // Openings larger than the faces: refused, the row unchanged.
  const before = JSON.stringify(row);
  assert.deepEqual(kalkSave(row, 'bk', [{ ...bkRow('dn'), L: '1', H: '1' }, { ...bkRow('pg'), A: '5' }]), { err: NEG_AREA });
  assert.equal(JSON.stringify(row), before);
  // Rebar results are rounded to 2 decimals in the lines.
  const r2 = { v: 0 };
  const beam = { ...bsRow('balok'), L: '6' };
  const { v } = kalkSave(r2, 'bs', [beam, { ...bsRow('balok') }]);
  assert.equal(v, 23.96);
  assert.equal(kalkTotal('bs', [beam]), 23.96);
  assert.deepEqual(r2.bv.map((l) => [l.d, l.v]), [['Balok / kolom / sloof / ring balk (pembesian)', '23,96']]);
});
