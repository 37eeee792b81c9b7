import { test } from 'node:test';
import assert from 'node:assert/strict';
import { RECIPES, concreteCode, pipeCode, initialMapping, lineCheck } from '../../../../ui/bim/core/recipes.js';
import { parseFc } from '../../../../ui/bim/core/ifc-props.js';
import { KIND_DIM, dimOfUnit } from '../../../../ui/bim/core/kinds.js';
import { KAT_ORDER, CHOICES } from '../../../../ui/bim/core/words.js';
import { loadDB, dbByCode } from '../../../../ui/legacy/core/estimate/db.js';
import { rawDb } from '../../../data/shipped.js';

const byCode = dbByCode(loadDB(rawDb()));
const known = (k) => {
  const x = byCode.get(k);
  return x ? { n: x[1], s: x[2] } : null;
};

const CONVERTS = { vol: 'W', vm_con: 'W', bot: 'V', perim: 'A', len: 'A' };

const CATS = 58;

test('every recipe line names an analysis of the shipped database with the unit of its kind', () => {
  assert.equal(Object.keys(RECIPES).length, CATS);
  for (const [kat, lines] of Object.entries(RECIPES)) {
    assert.ok(KAT_ORDER.includes(kat) || CHOICES.includes(kat), kat);
    for (const l of lines) {
      const r = lineCheck(l, known);
      assert.ok(r.ok, `${kat} ${l.a}: ${r.m}`);
      // A factor other than 1 may turn the kind into the unit: a steel ratio, a thickness, a height.
      const want = l.f !== 1 && CONVERTS[l.q] ? CONVERTS[l.q] : KIND_DIM[l.q];
      assert.equal(dimOfUnit(r.s), want, `${kat} ${l.a}`);
    }
  }
  // Lines whose number the reference data gave to other work are named by what they are.
  const words = [['Ruang KM/WC', 0, /keramik .*20 cm x 20 cm/i], ['Lantai dasar km/wc', 1, /keramik .*20 cm x 20 cm/i],
    ['Meja beton', 3, /keramik .*30 cm x 30 cm/i], ['Ruang', 1, /plint/i], ['Pintu km/wc', 0, /pintu upvc/i]];
  for (const [kat, i, re] of words) assert.match(known(RECIPES[kat][i].a).n, re, kat);
  assert.equal(RECIPES.Kolom[1].note, 'rasio besi 150 kg/m³ (asumsi — sesuaikan dengan gambar tulangan)');
  assert.equal(RECIPES.Wastafel[1].note, 'kran ½"');
});

test('concrete grade from the model text to the code', () => {
  const cases = [
    ['K-300', '2.2.1.4.5', '2.2.1.6.6'], ["f'c 25", '2.2.1.4.5', '2.2.1.6.6'], ['fc=25 MPa', '2.2.1.4.5', '2.2.1.6.6'],
    ['fc 17', '2.2.1.4.5', '2.2.1.4.4'], ['fc 20', '2.2.1.6.4', '2.2.1.6.4'], ['fc 40', '2.2.1.4.5', '2.2.1.6.10'],
    ['fc 10', '2.2.1.6.4', '2.2.1.6.1'], ['', '2.2.1.4.5', '2.2.1.4.5'], ['fc 25', '2.2.1.1.4', '2.2.1.1.4'],
  ];
  for (const [text, code, want] of cases) assert.equal(concreteCode(code, parseFc(text)), want, text);
  // The lowest grade has no ready-mixed product: the lowest ready-mixed code there is, never empty.
  assert.equal(concreteCode('2.2.1.6.4', 7.5), '2.2.1.6.1');
  assert.equal(concreteCode('2.2.1.4.5', 7), '2.2.1.4.1');
  for (const bad of [NaN, -5, 0, undefined, Infinity]) assert.ok(['2.2.1.4.5', '2.2.1.6.10'].includes(concreteCode('2.2.1.4.5', bad)));
  assert.equal(concreteCode('2.2.1.4.5', 24.96), '2.2.1.6.6');
  assert.equal(concreteCode('2.2.1.4.5', 21.04), '2.2.1.6.5');
  assert.equal(concreteCode('2.2.1.4.5', 21), '2.2.1.4.6');
});

test('PVC pipe code from a type name', () => {
  const cases = [
    ['PIPA PVC 4 INCH', '6.4.1.9'], ['Ø110 mm', '6.4.1.9'], ['DN 3/4', '6.4.1.2'], ['DN 50', '6.4.1.5'],
    ['PIPA 1 1/2 INCH', '6.4.1.5'], ['pipa 1,5 in', '6.4.1.5'], ['pipa 1-1/2"', '6.4.1.5'], ['Pipa 11/2”', '6.4.1.5'],
    ["pipa 2 1/2''", '6.4.1.7'], ['pipa D63', '6.4.1.6'], ['dia. 90', '6.4.1.8'], ['PVC 32mm', '6.4.1.3'],
    ['pipa 3 mm', ''], ['pipa 7 inch', ''], ['DN 200', ''], ['pipa tanpa ukuran', ''], ['', ''], [null, ''], ['Ø 45 mm', ''], ['Ø 47 mm', '6.4.1.5'],
  ];
  for (const [text, want] of cases) assert.equal(pipeCode(text), want, String(text));
});

test('first mapping of a group', () => {
  const col = initialMapping({ kat: 'Kolom', fc: 24.9 }, [{}], known);
  assert.deepEqual(col.map((l) => [l.id, l.a, l.q, l.f]), [['d0', '2.2.1.6.6', 'vol', 1], ['d1', '2.2.1.1.4', 'vol', 150], ['d2', '2.2.1.3.3', 'fw_net', 1]]);
  assert.equal(col[0].note, "mutu beton dari model f'c 24,9 MPa");
  assert.equal(initialMapping({ kat: 'Kolom', fc: 17 }, [{}], known)[0].a, '2.2.1.4.4');
  assert.equal(initialMapping({ kat: 'Kolom' }, [{}], known)[0].a, '2.2.1.4.5');

  const deck = initialMapping({ kat: 'Pelat lantai', fc: 25 }, [{ deck: true }], known);
  assert.deepEqual(deck.map((l) => [l.a, l.f]), [['2.2.1.6.4', 1], ['2.2.1.1.1', 60], ['2.2.1.3.5', 1], ['3.9.8.14', 1]]);
  assert.match(deck[1].note, /bondek/);

  const septic = initialMapping({ kat: 'Dinding', zone: 'Septic tank' }, [{}], known);
  assert.deepEqual(septic.map((l) => l.a), ['3.6.1.8', '3.7.4']);
  const tank = initialMapping({ kat: 'Dinding', zone: 'Bak air' }, [{}], known);
  assert.deepEqual(tank.map((l) => [l.a, l.note]).slice(2), [['3.10.1.4', 'keramik bak air (kedua sisi)']]);

  assert.deepEqual(initialMapping({ kat: 'Jendela', ahsp: '3.11.1.6' }, [{}], known),
    [{ id: 'm0', a: '3.11.1.6', q: 'area', f: 1, note: 'kode AHSP dari properti model' }]);
  assert.equal(initialMapping({ kat: 'Jendela', ahsp: '9.9.9' }, [{}], known)[0].a, '3.11.1.6');
  assert.deepEqual(initialMapping({ kat: 'Pipa / saluran', type: 'PVC' }, [{ name: 'Pipa Ø110 mm' }], known).map((l) => [l.id, l.a, l.q]),
    [['p0', '6.4.1.9', 'len']]);
  assert.deepEqual(initialMapping({ kat: 'Perabot' }, [], known), []);
});

test('a line the database cannot price says so and stays unpriced', () => {
  assert.deepEqual(lineCheck({ a: '9.9.9', q: 'vol' }, known), { ok: false, m: 'Kode AHSP 9.9.9 tidak ada di database — baris tidak dihargai' });
  assert.equal(lineCheck({ a: '', q: 'vol' }, known).ok, false);
  assert.equal(lineCheck({ a: '2.2.1.6.6', q: 'vol' }, known).ok, true);
});
