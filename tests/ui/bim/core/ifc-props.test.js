import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseFc, isSelected, applyProps } from '../../../../ui/bim/core/ifc-props.js';
import { unitScale, unitLabel } from '../../../../ui/bim/core/ifc-units.js';

test('concrete strength from text', () => {
  const cases = [
    ["fc' 25", 25], ["f'c = 30 MPa", 30], ['FC:22,5', 22.5], ['K-300', 24.9], ['K300', 24.9], ['K.250', 20.8],
    ['C25/30', 25], ['C 30 / 37', 30], ['Beton 25 MPa', 25], ['beton 19,3 mpa', 19.3],
    ['KK-300', 0], ['Beton K-3000', 0], ['Bata merah', 0], ['', 0], [null, 0],
  ];
  for (const [text, fc] of cases) assert.equal(parseFc(text), fc, String(text));
});

test('which properties are kept', () => {
  for (const n of ['IsExternal', 'LoadBearing', ' Mutu Beton ', 'Concrete Grade', 'Kode AHSP', 'Strength', 'Kuat fc', "f'c"]) {
    assert.equal(isSelected(n), true, n);
  }
  for (const n of ['isexternal', 'Reference', 'fcx', 'Tinggi']) assert.equal(isSelected(n), false, n);
});

test('applying properties: flags, AHSP code, strength and its fall-backs', () => {
  const el = (mat = '', type = '') => ({ mat, type });
  const cases = [
    [[['IsExternal', '.T.']], {}, { ext: true }],
    [[['IsExternal', 'false']], {}, { ext: false }],
    [[['LoadBearing', true]], {}, { lb: true }],
    [[['LoadBearing', '.T.']], {}, { lb: false }],
    [[['Kode AHSP', '2.2.1.4.5']], {}, { ahsp: '2.2.1.4.5' }],
    [[['Kode AHSP', '2.2']], {}, {}],
    [[['Mutu Beton', 'K-300']], {}, { fc: 24.9 }],
    [[['Mutu', 25]], {}, { fc: 25 }],
    [[['Concrete', '25']], {}, {}],
    [[['Mutu Beton', '90 MPa']], {}, {}],
    [[['Mutu Beton', '5']], {}, {}],
    [[['Grade', 'C30/37']], {}, { fc: 30 }],
    [[['Grade', 'BJ 37']], {}, {}],
    [[['Mutu Beton', 'fc 25'], ['Mutu', 'K-300']], {}, { fc: 25 }],
    [[], { mat: 'Beton K-250' }, { fc: 20.8 }],
    [[], { type: 'Kolom fc 30' }, { fc: 30 }],
    [[], { mat: 'Beton 90 MPa', type: 'fc 25' }, { fc: 25 }],
    [[], { mat: 'Baja WF', type: 'Balok fc 25' }, {}],
    [[['Mutu Beton', 'fc 25']], { mat: 'Beton / Baja' }, { fc: 25 }],
  ];
  for (const [props, e, want] of cases) {
    const got = applyProps(el(e.mat, e.type), props);
    delete got.mat;
    delete got.type;
    assert.deepEqual(got, want, JSON.stringify([props, e]));
  }
});

test('unit scales: prefixes, squares and cubes, grams, conversion-based units, nesting limit', () => {
  const si = (Name, Prefix) => ({ Name: { value: Name }, Prefix: Prefix ? { value: Prefix } : null });
  assert.equal(unitScale(si('METRE', 'MILLI')), 0.001);
  assert.ok(Math.abs(unitScale(si('SQUARE_METRE', 'CENTI')) - 1e-4) < 1e-18);
  assert.ok(Math.abs(unitScale(si('CUBIC_METRE', 'MILLI')) - 1e-9) < 1e-21);
  assert.equal(unitScale(si('GRAM', 'KILO')), 1);
  assert.equal(unitScale(si('GRAM')), 0.001);
  assert.equal(unitScale({ Name: null }), null);
  const foot = { Name: { value: 'FOOT' }, ConversionFactor: { ValueComponent: { value: 0.3048 }, UnitComponent: si('METRE') } };
  assert.equal(unitScale(foot), 0.3048);
  assert.equal(unitLabel(foot), 'FOOT');
  assert.equal(unitLabel(si('METRE', 'MILLI')), 'MILLIMETRE');
  assert.equal(unitScale({ ...foot, ConversionFactor: { ValueComponent: { value: 'x' } } }), null);
  // Six conversions deep: beyond the limit, no scale.
  let deep = si('METRE');
  for (let i = 0; i < 6; i++) deep = { Name: { value: 'X' }, ConversionFactor: { ValueComponent: { value: 2 }, UnitComponent: deep } };
  assert.equal(unitScale(deep), 32 * 1);
});
