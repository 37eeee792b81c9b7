// The reader on the fixture models, with web-ifc's Node build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { readText, ifcApi, W } from './ifc-node.js';
import { FIXTURES, ROOT } from '../../../fixtures/ifc/write.js';
import { house, tiny } from '../../../fixtures/ifc/models.js';
import { readIfc, MSG, BATCH_BYTES } from '../../../../ui/bim/core/ifc-read.js';

const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≠ ${b}`);
const fixture = (p) => readFileSync(join(ROOT, p), 'utf8');
const byName = (meta, name) => meta.elements.filter((e) => e.name === name);

test('the committed fixtures and the sample are what the builder writes', () => {
  for (const [path, make] of Object.entries(FIXTURES)) assert.equal(fixture(path), make(), path);
});

test('units of the model: metres, millimetres, feet, none declared, no project', async () => {
  const cases = [
    ['ui/contoh/rumah-dua-lantai.ifc', { len: 1, area: 1, vol: 1, mass: 1 }, { len: 'METRE', area: 'SQUARE_METRE', vol: 'CUBIC_METRE', mass: 'KILOGRAM' }],
    ['tests/fixtures/ifc/rumah-mm.ifc', { len: 0.001, area: 1e-6, vol: 1e-9, mass: 0.001 }, { len: 'MILLIMETRE' }],
    ['tests/fixtures/ifc/rumah-kaki.ifc', { len: 0.3048, area: 0.3048 ** 2, vol: 0.3048 ** 3, mass: 0.001 }, { len: 'FOOT' }],
    ['tests/fixtures/ifc/rumah-tanpa-satuan.ifc', { len: 1, area: 1, vol: 1, mass: 0.001 }, {}],
    ['tests/fixtures/ifc/tanpa-proyek.ifc', { len: 1, area: 1, vol: 1, mass: 1 }, {}],
  ];
  for (const [path, scales, names] of cases) {
    const { meta } = await readText(fixture(path));
    for (const [k, v] of Object.entries(scales)) near(meta.units[k], v, v * 1e-12);
    assert.deepEqual(meta.units.names, names, path);
  }
  // Whatever the unit, the same house gives the same SI values.
  for (const path of ['tests/fixtures/ifc/rumah-mm.ifc', 'tests/fixtures/ifc/rumah-kaki.ifc']) {
    const { meta, geo } = await readText(fixture(path));
    const wall = byName(meta, 'Dinding Depan')[0];
    near(geo[wall.id].V, 2.3598, 1e-5);
    near(wall.q.find((q) => q.n === 'NetSideArea').v, 13.11, 1e-6);
    near(byName(meta, 'Sloof S1')[0].q.find((q) => q.n === 'Length').v, 6, 1e-9);
    near(byName(meta, 'Pintu P1')[0].ow, 0.9, 1e-9);
    near(meta.storeys[1].elev, 3.5, 1e-9);
  }
});

test('the sample house: project, storeys, elements with their types, materials and quantities', async () => {
  const { meta, geo, meshes } = await readText(fixture('ui/contoh/rumah-dua-lantai.ifc'));
  assert.equal(meta.schema, 'IFC4');
  assert.equal(meta.project, 'Rumah Tinggal Dua Lantai');
  assert.deepEqual(meta.storeys.map((s) => [s.name, s.elev]), [['Lantai 1', 0], ['Lantai 2', 3.5]]);
  const [l1, l2] = meta.storeys.map((s) => s.id);
  assert.equal(meta.elements.length, 29);

  const [wall] = byName(meta, 'Dinding Depan');
  assert.equal(wall.mat, 'Bata Merah', 'a layered wall takes its thickest layer');
  assert.equal(wall.type, 'Basic Wall:Dinding Bata Plester 18', 'the element number is cut off');
  assert.equal(wall.pdt, 'STANDARD', 'from the type when the element has none');
  assert.equal(wall.ext, true);
  assert.equal(wall.lb, false);
  assert.equal(wall.storey, l1);
  assert.deepEqual(wall.q.map((q) => [q.n, q.k, q.v, q.set]), [
    ['Length', 'L', 5, 'Qto_WallBaseQuantities'], ['Height', 'L', 3, 'Qto_WallBaseQuantities'],
    ['NetSideArea', 'A', 13.11, 'Qto_WallBaseQuantities'], ['NetVolume', 'V', 2.3598, 'Qto_WallBaseQuantities'],
  ]);
  // Geometry of the wall with its door opening cut out: 5 × 3 × 0.18 less 0.9 × 2.1 × 0.18.
  const g = geo[wall.id];
  near(g.V, 2.3598, 1e-5);
  near(g.dx, 5, 1e-5);
  near(g.dy, 3, 1e-5);
  near(g.dz, 0.18, 1e-5);
  assert.equal(g.open, false);
  // Both faces less the opening, the two ends and the opening's reveals.
  near(g.As, 2 * (15 - 1.89) + 2 * 3 * 0.18 + (2 * 2.1) * 0.18, 1e-4);
  near(g.At, 5 * 0.18, 1e-4);
  near(g.Ab, 5 * 0.18 - 0.9 * 0.18 + 0.9 * 0.18, 1e-4);

  const [back] = byName(meta, 'Dinding Belakang');
  assert.deepEqual(back.q, [], 'a wall without base quantities');
  assert.ok(geo[back.id].V > 0);

  const [strip] = byName(meta, 'Pondasi Menerus');
  assert.equal(strip.mat, 'Pasangan Batu Kali / Beton');
  assert.deepEqual(geo[strip.id].mv, { 'Pasangan Batu Kali': 2.1, Beton: 0.2 });

  const [space] = byName(meta, 'KM/WC');
  assert.equal(space.lname, 'Kamar Mandi');
  assert.equal(space.storey, l1, 'aggregated into the storey');
  near(geo[space.id].V, 8.4, 1e-6);
  assert.equal(meshes.some((m) => m.id === space.id), false, 'spaces are measured, not drawn');
  assert.equal(byName(meta, 'Kloset Duduk')[0].storey, l1, 'contained in the space');

  const [roof] = byName(meta, 'Atap');
  assert.deepEqual([roof.skip, roof.parts, roof.storey], [true, 2, l2]);
  assert.equal(geo[roof.id], undefined);
  assert.deepEqual(byName(meta, 'Atap Genteng').map((e) => [e.storey, e.skip]), [[l2, undefined], [l2, undefined]]);

  const [win] = byName(meta, 'Jendela J1');
  assert.equal(win.ahsp, '2.2.1.4.5');
  near(win.ow, 1.2, 1e-9);
  near(win.oh, 1.5, 1e-9);
  assert.equal(byName(meta, 'Kolom K1')[0].fc, 25, 'from the type property set');
  assert.equal(byName(meta, 'Pondasi Tapak P1')[0].fc, 24.9, 'from the element property set');
  assert.equal(byName(meta, 'Sloof S1')[0].type, 'M_Concrete-Rectangular Beam:SLOOF 20/30 cm');

  // Every drawn element arrives as pieces of typed arrays.
  const piece = meshes[0].pieces[0];
  assert.ok(piece.pos instanceof Float32Array && piece.nor instanceof Float32Array && piece.idx instanceof Uint32Array);
  assert.equal(piece.c.length, 4);
  assert.equal(meshes.length, 27, 'every element with geometry but the space');
});

test('the ground storey sits at its elevation whichever mesh comes first, also 120 m above sea level', async () => {
  const a = await readText(fixture('ui/contoh/rumah-dua-lantai.ifc'));
  const b = await readText(fixture('tests/fixtures/ifc/rumah-120m.ifc'));
  const low = (r, name) => r.geo[byName(r.meta, name)[0].id].min[1];
  for (const r of [a, b]) {
    near(low(r, 'Pondasi Tapak P1'), -1.5, 1e-5);
    near(low(r, 'Dinding Depan'), 0, 1e-5);
    near(low(r, 'Dinding Atas'), 3.5, 1e-5);
    assert.deepEqual(r.meta.storeys.map((s) => s.elev), [0, 3.5]);
  }
});

test('IFC2X3 reads with the same elements', async () => {
  const { meta, geo } = await readText(fixture('tests/fixtures/ifc/rumah-ifc2x3.ifc'));
  assert.equal(meta.schema, 'IFC2X3');
  assert.equal(meta.elements.length, 29);
  assert.equal(byName(meta, 'Kloset Duduk')[0].cls, 'IfcFlowTerminal');
  near(geo[byName(meta, 'Dinding Depan')[0].id].V, 2.3598, 1e-5);
});

test('quantities in their own units, complex quantities and weights', async () => {
  const { meta } = await readText(fixture('tests/fixtures/ifc/kuantitas.ifc'));
  const q = Object.fromEntries(meta.elements[0].q.map((e) => [e.n, e]));
  near(q.NetVolume.v, 0.12, 1e-12);
  near(q.Length.v, 3, 1e-12);
  near(q.Berat.v, 90, 1e-9);
  near(q.GrossVolume.v, 0.5, 1e-12);
  assert.equal(q['Luas Cat'].k, 'A');
  near(q['Luas Cat'].v, 2.4, 1e-9);
  assert.equal(meta.elements[0].kat, 'Kolom baja');
});

test('material names through layer sets, lists, profile sets and constituent sets', async () => {
  const data = [
    "#1=IFCMATERIAL('Baja WF',$,$);",
    "#2=IFCMATERIAL('Beton K-250',$,$);",
    "#3=IFCMATERIAL('Pasir urug',$,$);",
    "#4=IFCMATERIALPROFILE('H 200',$,#1,$,$,$);",
    "#5=IFCMATERIALPROFILESET('Profil',$,(#4),$);",
    "#6=IFCMATERIALPROFILESETUSAGE(#5,$,$);",
    "#7=IFCMATERIALCONSTITUENT('Inti',$,#2,$,$);",
    "#8=IFCMATERIALCONSTITUENT('Alas',$,#3,$,$);",
    "#9=IFCMATERIALCONSTITUENTSET('Pondasi',$,(#7,#8));",
    "#10=IFCMATERIALCONSTITUENTSET('Kosong',$,$);",
    "#11=IFCMATERIALLIST((#3,#2));",
    "#12=IFCMATERIALLAYER(#3,0.05,$,$,$,$,$);",
    "#13=IFCMATERIALLAYER(#2,0.2,$,$,$,$,$);",
    "#14=IFCMATERIALLAYERSET((#12,#13),'Lapis',$);",
    "#20=IFCBEAM('0b',$,'B1',$,$,$,$,$,$);",
    "#21=IFCFOOTING('0f',$,'F1',$,$,$,$,$,$);",
    "#22=IFCCOLUMN('0c',$,'K1',$,$,$,$,$,$);",
    "#23=IFCSLAB('0s',$,'S1',$,$,$,$,$,$);",
    "#24=IFCWALL('0w',$,'W1',$,$,$,$,$,$);",
    "#30=IFCRELASSOCIATESMATERIAL('1a',$,$,$,(#20),#6);",
    "#31=IFCRELASSOCIATESMATERIAL('1b',$,$,$,(#21),#9);",
    "#32=IFCRELASSOCIATESMATERIAL('1c',$,$,$,(#22),#10);",
    "#33=IFCRELASSOCIATESMATERIAL('1d',$,$,$,(#23),#11);",
    "#34=IFCRELASSOCIATESMATERIAL('1e',$,$,$,(#24),#14);",
  ];
  const text = `ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n${data.join('\n')}\nENDSEC;\nEND-ISO-10303-21;\n`;
  const { meta } = await readText(text);
  const mat = Object.fromEntries(meta.elements.map((e) => [e.name, e.mat]));
  assert.deepEqual(mat, { B1: 'Baja WF', F1: 'Beton K-250', K1: 'Kosong', S1: 'Pasir urug / Beton K-250', W1: 'Beton K-250' });
});

test('a storey without a name, a model without a project', async () => {
  const { meta } = await readText(tiny());
  assert.match(meta.storeys[0].name, /^Lantai #\d+$/);
  const none = await readText(fixture('tests/fixtures/ifc/tanpa-proyek.ifc'));
  assert.equal(none.meta.project, '');
  assert.equal(none.meta.elements.length, 1);
});

test('progress never goes backwards and the meta message comes last', async () => {
  const api = await ifcApi();
  const kinds = [];
  const ps = [];
  readIfc(api, W, new TextEncoder().encode(house()), (m) => {
    kinds.push(m.t);
    if (m.t === 'progress') ps.push(m.p);
  });
  assert.equal(kinds.at(-1), 'meta');
  assert.equal(kinds.filter((k) => k === 'meta').length, 1);
  for (let i = 1; i < ps.length; i++) assert.ok(ps[i] >= ps[i - 1], `${ps[i]} after ${ps[i - 1]}`);
  assert.deepEqual(ps.slice(0, 5), [0.05, 0.1, 0.2, 0.3, 0.32]);
  assert.ok(BATCH_BYTES > 1e6);
});

test('malformed files: a clear message each, and the library is still usable afterwards', async () => {
  const good = house();
  const bytes = (s) => new TextEncoder().encode(s);
  const junk = Uint8Array.from({ length: 5000 }, (_, i) => (i * 7919 + 13) % 256);
  const cases = [
    ['empty', new Uint8Array(0), MSG.empty],
    ['only blanks', bytes('  \n\t '), MSG.empty],
    ['not STEP', bytes('Ini bukan model.\n'), MSG.notIfc],
    ['binary junk', junk, MSG.notIfc],
    ['ifcXML', bytes('<?xml version="1.0"?><ifcXML/>'), MSG.notIfc],
    ['truncated', bytes(good.slice(0, Math.floor(good.length / 2))), MSG.truncated],
    ['older schema', bytes(good.replace("FILE_SCHEMA(('IFC4'))", "FILE_SCHEMA(('IFC2X2_FINAL'))")), MSG.schema('IFC2X2_FINAL')],
    ['no schema', bytes(good.replace("FILE_SCHEMA(('IFC4'));", '')), MSG.noSchema],
    ['STEP without data', bytes("ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nEND-ISO-10303-21;\n"), null],
  ];
  for (const [name, b, msg] of cases) {
    if (msg === null) {
      const r = await readText(b);
      assert.deepEqual(r.meta.elements, [], name);
      continue;
    }
    await assert.rejects(readText(b), (e) => e.message === msg, name);
  }
  // Huge instance numbers and long lists read as usual.
  const huge = good.replace(/#1([=,)])/g, '#99999999999$1')
    .replace('DATA;', `DATA;\n#8000000=IFCCARTESIANPOINTLIST3D((${'(1.,2.,3.),'.repeat(20000)}(1.,2.,3.)));`);
  assert.equal((await readText(huge)).meta.elements.length, 29);
  assert.equal((await readText(good)).meta.elements.length, 29);
});
