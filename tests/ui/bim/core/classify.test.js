import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  categoryOf, refine, applyOverrides, ovKey, cleanType, katRank, categoryChoices, groundStoreys, isMaterial,
} from '../../../../ui/bim/core/classify.js';
import { KAT_ORDER, CHOICES, KNOWN_NO_RECIPE } from '../../../../ui/bim/core/words.js';

const el = (cls, o = {}) => ({ id: o.id ?? 1, cls, name: '', type: '', pdt: '', mat: '', q: [], storey: 1, ...o });

test('material classes, with words that must stand alone or at a word end', () => {
  const cases = [
    ['concrete', 'Beton Bertulang', true], ['concrete', 'Concrete, Cast-in-Place', true], ['concrete', 'Cor Lantai', true],
    ['concrete', 'Corridor tile', false], ['concrete', 'M_RC', true], ['concrete', 'Source', false],
    ['steel', 'WF 300.150', true], ['steel', 'Hollow 40x40', true], ['steel', 'Wfall', false],
    ['masonry', 'Bata Ringan (Hebel)', true], ['masonry', 'Masonry - CMU', true], ['masonry', 'CMUX', false],
    ['stone', 'Pasangan Batu Kali', true], ['timber', 'Kayu Meranti', true], ['finish', 'Granit 60x60', true],
  ];
  for (const [cls, text, want] of cases) assert.equal(isMaterial[cls](text), want, `${cls}: ${text}`);
});

test('first category from class, predefined type, names and material, Indonesian and English', () => {
  const cases = [
    [el('IfcWall', { mat: 'Beton Bertulang' }), 'Dinding beton'],
    [el('IfcWallStandardCase', { mat: 'Concrete Block' }), 'Dinding'],
    [el('IfcWall', { type: 'Basic Wall:Shear Wall 200:128676' }), 'Dinding beton'],
    [el('IfcWall', { mat: 'Bata Merah' }), 'Dinding'],
    [el('IfcSlab', { pdt: 'ROOF', mat: 'Beton' }), 'Pelat atap (dak beton)'],
    [el('IfcSlab', { pdt: 'ROOF', mat: 'Beton', name: 'Genteng' }), 'Atap'],
    [el('IfcSlab', { name: 'Roofing Spandek' }), 'Atap'],
    [el('IfcSlab', { pdt: 'BASESLAB' }), 'Pelat dasar'],
    [el('IfcSlab', { pdt: 'LANDING' }), 'Bordes tangga'],
    [el('IfcSlab', { mat: 'Keramik 40x40' }), 'Penutup lantai'],
    [el('IfcSlab', { mat: 'Parquet Oak (Wood)' }), 'Penutup lantai'],
    [el('IfcSlab', { mat: 'Kayu Jati' }), 'Lantai kayu'],
    [el('IfcSlab', { type: 'Floor:Pelat Beton 12:344' }), 'Pelat lantai'],
    [el('IfcBeam', { type: 'WF 250x125' }), 'Balok baja'],
    [el('IfcBeam', { type: 'M_Concrete-Rectangular Beam:SLOOF 20/30 cm' }), 'Sloof'],
    [el('IfcBeam', { name: 'Tie Beam TB1' }), 'Sloof'],
    [el('IfcBeam', { name: 'Ringbalk 15/20' }), 'Ring balok'],
    [el('IfcBeam', { name: 'Ring Balok RB' }), 'Ring balok'],
    [el('IfcBeam', { name: 'Lintel L1' }), 'Balok latei'],
    [el('IfcBeam', { type: 'B1 20/40', mat: 'Beton K-300' }), 'Balok'],
    [el('IfcColumn', { mat: 'Steel S355' }), 'Kolom baja'],
    [el('IfcColumn', { name: 'Kolom Praktis 13/13' }), 'Kolom praktis'],
    [el('IfcColumn', { type: 'K1 30/30' }), 'Kolom'],
    [el('IfcFooting', { name: 'Pile Cap P1' }), 'Pile cap'],
    [el('IfcFooting', { pdt: 'PILE_CAP' }), 'Pile cap'],
    [el('IfcFooting', { mat: 'Pasangan Batu Kali' }), 'Pondasi batu kali'],
    [el('IfcFooting', { pdt: 'STRIP_FOOTING', mat: 'Beton' }), 'Pondasi menerus'],
    [el('IfcFooting', { pdt: 'PAD_FOOTING' }), 'Pondasi telapak'],
    [el('IfcPile'), 'Tiang pancang / bored pile'],
    [el('IfcStairFlight', { mat: 'Timber' }), 'Tangga kayu'],
    [el('IfcStair'), 'Tangga'],
    [el('IfcCovering', { pdt: 'CEILING' }), 'Plafon'],
    [el('IfcCovering', { pdt: 'CLADDING' }), 'Pelapis dinding'],
    [el('IfcCovering'), 'Pelapis'],
    [el('IfcMember', { mat: 'Baja Ringan' }), 'Rangka baja'],
    [el('IfcDoor'), 'Pintu'], [el('IfcWindow'), 'Jendela'], [el('IfcSpace'), 'Ruang'],
    [el('IfcSanitaryTerminal', { pdt: 'WCSEAT' }), 'Kloset duduk'],
    [el('IfcSanitaryTerminal', { pdt: 'TOILETPAN' }), 'Kloset jongkok'],
    [el('IfcFlowTerminal', { name: 'WC Jongkok' }), 'Kloset jongkok'],
    [el('IfcSanitaryTerminal', { type: 'M_Toilet-Domestic-3D:Squat Pan' }), 'Kloset jongkok'],
    [el('IfcSanitaryTerminal', { name: 'Wastafel' }), 'Wastafel'],
    [el('IfcSanitaryTerminal', { name: 'Kitchen Sink Single' }), 'Bak cuci piring'],
    [el('IfcFlowTerminal', { name: 'Floor Drain 3"' }), 'Floor drain'],
    [el('IfcFlowTerminal', { name: 'Downlight LED' }), 'Titik lampu'],
    [el('IfcFlowTerminal', { name: 'Stop Kontak Ganda' }), 'Stop kontak'],
    [el('IfcFlowTerminal', { name: 'Saklar Tunggal' }), 'Saklar'],
    [el('IfcFlowTerminal', { name: 'Shower' }), 'Sanitair / terminal'],
    [el('IfcPipeSegment'), 'Pipa / saluran'],
    [el('IfcCableCarrierSegment'), 'Kabel / conduit'],
    [el('IfcFlowFitting'), 'FlowFitting'],
    // Material names as an ArchiCAD model gives them.
    [el('IfcWall', { mat: 'Concrete - Structural' }), 'Dinding beton'],
    [el('IfcWall', { mat: 'Masonry - Brick Common' }), 'Dinding'],
    [el('IfcWall', { mat: 'Concrete Block - Lightweight' }), 'Dinding'],
    [el('IfcSlab', { mat: 'Tile - Ceramic Floor' }), 'Penutup lantai'],
    [el('IfcColumn', { mat: 'Steel - Structural' }), 'Kolom baja'],
    [el('IfcFooting', { mat: 'Stone - Rubble' }), 'Pondasi batu kali'],
    [el('IfcSlab', { pdt: 'ROOF', mat: 'Roof Tile - Clay' }), 'Atap'],
  ];
  for (const [e, kat] of cases) assert.equal(categoryOf(e), kat, `${e.cls} ${e.name}${e.type}${e.mat}${e.pdt}`);
});

const storeys = [{ id: 1, name: 'Pondasi', elev: -1.2 }, { id: 2, name: 'Lantai 1', elev: 0 }, { id: 3, name: 'Lantai 2', elev: 3.5 }];
/** Elements as the reader gives them: first category set, optionally with metrics. */
const read = (list) => list.map((e, i) => {
  const x = { ...el(e.cls), id: i + 1, ...e };
  x.kat = categoryOf(x);
  return x;
});
const box = (dy, extra = {}) => ({ V: 1, As: 1, At: 1, Ab: 1, dx: 4, dy, dz: 3, min: [0, 0, 0], max: [4, dy, 3], ...extra });

test('refinement from names and geometry', () => {
  const cases = [
    [{ cls: 'IfcSlab', name: 'Pelat Lantai 2', storey: 2, g: box(0.12) }, 'Pelat lantai'],
    [{ cls: 'IfcSlab', name: 'Lantai Teras', storey: 2, g: box(0.1) }, 'Lantai dasar teras'],
    [{ cls: 'IfcSlab', name: 'Lantai Teras', storey: 2, g: box(0.15) }, 'Pelat lantai'],
    [{ cls: 'IfcSlab', name: 'Lantai Teras', storey: 3, g: box(0.1) }, 'Pelat lantai'],
    [{ cls: 'IfcSlab', name: 'Lantai KM', storey: 1, g: box(0.08) }, 'Lantai dasar km/wc'],
    [{ cls: 'IfcSlab', name: 'Lantai Kerja', storey: 2, g: box(0.13 + 1e-12) }, 'Lantai dasar'],
    [{ cls: 'IfcSlab', name: 'Dak Beton', storey: 3 }, 'Pelat atap (dak beton)'],
    [{ cls: 'IfcSlab', name: 'Meja Dapur' }, 'Meja beton'],
    [{ cls: 'IfcBeam', type: 'Pondasi Batu Kali' }, 'Pondasi pasangan'],
    [{ cls: 'IfcFooting', name: 'Pile Cap P1' }, 'Pile cap'],
    [{ cls: 'IfcFooting', name: 'Pondasi Tapak Pile Cap' }, 'Pondasi telapak'],
    [{ cls: 'IfcBuildingElementProxy', name: 'Pondasi', g: { ...box(0.6), mv: { 'Pasangan Batu Kali': 1, Beton: 0.2 } } }, 'Pondasi pasangan'],
    [{ cls: 'IfcBeam', name: 'Foundation Beam' }, 'Pondasi menerus'],
    [{ cls: 'IfcWall', name: 'Dinding Pondasi' }, 'Pondasi menerus'],
    [{ cls: 'IfcSlab', name: 'U-Ditch 30' }, 'Saluran'],
    [{ cls: 'IfcBuildingElementProxy', name: 'Sloof 15/20' }, 'Sloof'],
    [{ cls: 'IfcWall', name: 'Dinding KM', mat: 'Keramik 20x25' }, 'Keramik dinding'],
    [{ cls: 'IfcWindow', name: 'Roster Beton' }, 'Roster'],
    [{ cls: 'IfcRoof', name: 'Atap Spandek', g: box(0.5) }, 'Atap metal'],
    [{ cls: 'IfcCovering', pdt: 'ROOFING', name: 'Atap Seng' }, 'Atap seng'],
    [{ cls: 'IfcDoor', name: 'Pintu KM' }, 'Pintu km/wc'],
    [{ cls: 'IfcMember', name: 'Lisplank Kayu' }, 'Lisplank'],
    [{ cls: 'IfcMember', name: 'Kuda-kuda Baja Ringan' }, 'Rangka atap (termasuk di atap)'],
    [{ cls: 'IfcBuildingElementProxy', name: 'Kolom Praktis' }, 'Kolom praktis'],
    [{ cls: 'IfcBuildingElementProxy', name: 'Lemari Dapur' }, 'Perabot'],
    [{ cls: 'IfcBuildingElementProxy', name: 'Tree - Mangga' }, 'Lansekap'],
    [{ cls: 'IfcSpace', name: '05', lname: 'Kamar Mandi' }, 'Ruang KM/WC'],
    [{ cls: 'IfcSpace', name: 'Teras Depan' }, 'Ruang luar'],
    [{ cls: 'IfcSpace', name: 'R. Tidur' }, 'Ruang'],
  ];
  const els = read(cases.map(([e]) => e));
  refine(els, storeys);
  els.forEach((e, i) => assert.equal(e.kat, cases[i][1], `${e.cls} ${e.name}${e.type}`));
});

test('zones, wall sides, deck, empty containers, and refinement run twice gives the same', () => {
  const els = read([
    { cls: 'IfcWall', type: 'Dinding Septic Tank' },
    { cls: 'IfcWall', name: 'Dinding Interior', ext: true },
    { cls: 'IfcWall', name: 'Dinding Luar' },
    { cls: 'IfcSlab', name: 'Pelat Bondek', g: box(0.12) },
    { cls: 'IfcRoof', name: 'Atap' },
    { cls: 'IfcWall', name: 'Pagar Depan' },
  ]);
  refine(els, storeys);
  assert.deepEqual([els[0].zone, els[0].kat], ['Septic tank', 'Dinding']);
  assert.equal(els[1].ext, false, 'names win over IsExternal');
  assert.equal(els[2].ext, true);
  assert.equal(els[3].deck, true);
  assert.equal(els[4].skip, true);
  assert.deepEqual([els[5].zone, els[5].ext], ['Pagar', true]);
  const once = structuredClone(els);
  refine(els, storeys);
  assert.deepEqual(els, once);
});

test('unknown classes and nameless proxies say why they are not a known work', () => {
  const els = read([{ cls: 'IfcFlowFitting' }, { cls: 'IfcBuildingElementProxy' }, { cls: 'IfcWall' }]);
  refine(els, storeys);
  assert.equal(els[0].kat, 'FlowFitting');
  assert.match(els[0].why, /IfcFlowFitting belum dikenali/);
  assert.equal(els[1].why, 'Elemen proxy tanpa nama dan tipe');
  assert.equal(els[2].why, undefined);
});

test('ground storeys and the slab thickness over beams', () => {
  assert.deepEqual([...groundStoreys(storeys)], [1, 2]);
  assert.deepEqual([...groundStoreys([{ id: 5, elev: 3 }, { id: 6, elev: 3.3 + 1e-12 }, { id: 7, elev: 6 }])], [5, 6]);
  assert.deepEqual([...groundStoreys([])], []);
  const slabs = (storey, ...dys) => dys.map((dy) => ({ cls: 'IfcSlab', name: 'Pelat', storey, g: box(dy) }));
  const els = read([
    ...slabs(3, 0.12, 0.12, 0.15),
    ...slabs(2, 0.12, 0.15),
    { cls: 'IfcBeam', name: 'B1', storey: 3 },
    { cls: 'IfcBeam', name: 'B2', storey: 1 },
    { cls: 'IfcBeam', name: 'B3', storey: 99 },
    { cls: 'IfcBeam', name: 'Sloof', storey: 1 },
  ]);
  refine(els, storeys);
  const ts = Object.fromEntries(els.filter((e) => e.cls === 'IfcBeam').map((e) => [e.name, e.ts]));
  assert.deepEqual(ts, { B1: 0.12, B2: 0.15, B3: 0, Sloof: undefined });
});

test('user choices per class and cleaned type win, also after a rebuild and a new import', () => {
  const make = () => read([
    { cls: 'IfcBeam', type: 'Framing:B1 20/40:1001', storey: 2 },
    { cls: 'IfcBeam', type: 'Framing:B1 20/40:1002', storey: 3 },
    { cls: 'IfcColumn', name: 'K1' },
  ]).map((e) => ({ ...e, type: e.type.replace(/:\d{3,}$/, '') }));
  const ov = { [ovKey({ cls: 'IfcBeam', type: 'B1 20/40' })]: 'Ring balok', 'IfcColumn|K1': 'Diabaikan' };
  assert.equal(ovKey(make()[0]), 'IfcBeam|B1 20/40');
  for (const els of [make(), make()]) {
    refine(els, storeys);
    applyOverrides(els, ov);
    refine(els, storeys);
    applyOverrides(els, ov);
    assert.deepEqual(els.map((e) => e.kat), ['Ring balok', 'Ring balok', 'Diabaikan']);
    assert.equal(els[0].ts, undefined);
  }
});

test('type cleaning, work order and the selector choices are consistent tables', () => {
  assert.equal(cleanType('M_Concrete-Rectangular Beam:SLOOF 20/30 cm'), 'SLOOF 20/30 cm');
  assert.equal(cleanType('  K1 30/30 '), 'K1 30/30');
  assert.equal(cleanType('Family:'), 'Family:');
  assert.equal(cleanType(`${'x'.repeat(81)}:Tipe`), `${'x'.repeat(81)}:Tipe`);
  assert.equal(katRank('Pembersihan lahan'), 0);
  assert.ok(katRank('Sloof') < katRank('Kolom'));
  assert.equal(katRank('Tidak ada'), 64);
  assert.deepEqual(categoryChoices(), CHOICES);
  assert.equal(new Set(KAT_ORDER).size, KAT_ORDER.length);
  for (const k of CHOICES) assert.ok(KAT_ORDER.includes(k) || ['Roster', 'Lisplank', 'Saluran', 'Elemen lain'].includes(k), k);
  assert.ok(KNOWN_NO_RECIPE.includes('Diabaikan'));
});
