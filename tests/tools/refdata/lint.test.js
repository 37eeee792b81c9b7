import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lint, shipped, unitPrice, referencePrices } from '../../../tools/refdata/lint.js';
import { LIMITS } from '../../../tools/refdata/lint-limits.js';

test('the shipped reference data passes the lint', async () => {
  const flags = lint(await shipped());
  const open = flags.filter((f) => !f.accepted).map((f) => `[${f.check}] ${f.key}: ${f.msg}`);
  assert.deepEqual(open, []);
  // every accepted flag still stands: a stale acceptance hides nothing
  assert.ok(flags.every((f) => f.accepted));
});

// A tiny database: pipe laying in five sizes, a wall, and the components they use.
const H = [
  ['L.01', 'Pekerja', 'OH'], ['L.02', 'Tukang', 'OH'], ['L.04', 'Mandor', 'OH'],
  ['M.0001', 'Pipa PVC 1/2"', "m'"], ['M.0002', 'Pipa PVC 2"', "m'"], ['M.0003', 'Bata merah', 'buah'],
  ['M.0004', 'Semen Portland', 'kg'], ['M.0005', 'Pasir pasang', 'm3'],
];
const pipe = (k, fitter, mat = 3) => [k, `Pemasangan 1 m Pipa PVC ${k}`, 'm', 8, '', [[0, 0.1], [1, fitter, 'Tukang Pipa'], [2, 0.01], [mat, 1]], 0, 0];
const wall = (k, brick) => [k, 'Pemasangan 1 m2 Dinding Bata Merah', 'm2', 2, '', [[0, 0.3], [2, 0.015], [5, brick], [6, 10], [7, 0.04]], 0, 0];
const base = () => ({
  db: { h: H.map((x) => [...x]), a: [pipe('9.1.1.1', 0.05), pipe('9.1.1.2', 0.05), pipe('9.1.1.3', 0.05), pipe('9.1.1.4', 0.05), pipe('9.1.1.5', 0.05), wall('3.6.1.1', 70)] },
  ACU: [
    ['Pekerja', 'OH', 140000, '^pekerja'], ['Tukang', 'OH', 160000, '^tukang'], ['Mandor', 'OH', 190000, '^mandor'],
    ['Pipa ½"', 'm', 9000, 'pipa pvc 1/2'], ['Pipa 2"', 'm', 30000, 'pipa pvc 2'], ['Bata', 'buah', 900, 'bata merah'],
    ['Semen', 'kg', 1500, 'semen'], ['Pasir', 'm3', 300000, 'pasir'],
  ],
  TPL: { t: { n: 'T', ls: 1, bag: [['Dinding', [['3.6.1.1', 10, 'Dinding bata']]]] } },
});
const BANDS = [['dinding bata per m2', /dinding bata merah/i, 'm2', 80000, 350000]];
const checks = (data, accepted = []) => lint(data, LIMITS, BANDS, accepted).map((f) => [f.check, f.key]);

test('each kind of fault is flagged', () => {
  const cases = [
    ['clean', () => {}, []],
    ['a fitter ten times his crew', (d) => { d.db.a.push(pipe('9.1.1.6', 0.5)); }, [['tenaga', '9.1.1.6 Tukang Pipa/Pekerja'], ['tenaga', '9.1.1.6 Tukang Pipa/Mandor']]],
    ['a material a hundred times its siblings', (d) => { d.db.a.push(pipe('9.1.1.6', 0.05)); d.db.a.at(-1)[5][3][1] = 100; }, [['bahan', '9.1.1.6 Pipa PVC 1/2"']]],
    ['a component twice', (d) => { d.db.a[5][5].push([6, 1]); }, [['ganda', '3.6.1.1 Semen Portland']]],
    ['a larger size not dearer', (d) => { d.ACU[4][2] = 9000; }, [['ukuran', 'Pipa PVC 1/2" / Pipa PVC 2"']]],
    ['a template row left unpriced', (d) => { d.ACU.splice(5, 1); }, [['templat', 't 3.6.1.1']]],
    ['a unit price outside its band', (d) => { d.db.a[5][5][2][1] = 700; }, [['harga satuan', '3.6.1.1']]],
    ['damaged text', (d) => { d.db.a[0][1] += ' Ã˜ 1/2â€'; }, [['teks', '9.1.1.1']]],
  ];
  for (const [name, change, want] of cases) {
    const d = base();
    for (let i = 0; i < 5; i++) d.db.a.push(wall(`3.6.1.${i + 2}`, 70));
    change(d);
    assert.deepEqual(checks(d), want, name);
  }
});

test('an accepted flag is reported with its reason; the unit price sums coefficient × price', () => {
  const d = base();
  d.db.a[5][5].push([6, 1]);
  const [f] = lint(d, LIMITS, BANDS, [['ganda', '3.6.1.1 Semen Portland', 'dicek']]);
  assert.equal(f.accepted, 'dicek');
  const prices = referencePrices(d.db, d.ACU);
  assert.equal(unitPrice(wall('x', 70), prices), 0.3 * 140000 + 0.015 * 190000 + 70 * 900 + 10 * 1500 + 0.04 * 300000);
  assert.equal(unitPrice(wall('x', 70), prices.map((p, i) => (i === 5 ? 0 : p))), undefined);
});
