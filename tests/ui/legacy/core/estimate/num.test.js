import { test } from 'node:test';
import assert from 'node:assert/strict';
import { num, numID, rpNum, rp, fq, fmtIn, fmtRp, roundTo, fcoef, isNumText, readFactor } from '../../../../../ui/legacy/core/estimate/num.js';

test('the three readers on typed text', () => {
  // [text, num, numID, rpNum]
  const cases = [
    ['12.50 m3', 12.5, 12.5, 12.5],
    ['12,5', 12.5, 12.5, 12.5],
    ['1.250', 1.25, 1250, 1250],
    ['1.250,5', 1250.5, 1250.5, 1250.5],
    ['1.000.000', 1000000, 1000000, 1000000],
    ['1,250,000.5', 1250000.5, 1250000.5, 1250000.5],
    ['1,250,000', 1250000, 1250000, 1250000],
    ['Rp 150.000', 150, 150, 150000],
    ['rp.150.000,50', 150000.5, 150000.5, 150000.5],
    ['RP 2.500', 2.5, 2.5, 2500],
    ['-3,5', -3.5, -3.5, -3.5],
    ['-1.250', -1.25, -1250, -1.25],
    ['  1.250  ', 1.25, 1250, 1250],
    ['1.2500', 1.25, 1.25, 1.25],
    ['volume: 7 m', 7, 7, 7],
    ['abc', 0, 0, 0],
    ['', 0, 0, 0],
    ['-', 0, 0, 0],
  ];
  for (const [t, a, b, c] of cases) {
    assert.equal(num(t), a, `num(${t})`);
    assert.equal(numID(t), b, `numID(${t})`);
    assert.equal(rpNum(t), c, `rpNum(${t})`);
  }
});

test('readers pass numbers and turn non-values into 0', () => {
  for (const f of [num, numID, rpNum]) {
    assert.equal(f(1.25), 1.25);
    assert.equal(f(-7), -7);
    for (const bad of [null, undefined, NaN, Infinity, {}]) assert.equal(f(bad), 0, `${f.name}(${bad})`);
  }
});

test('roundTo rounds the decimal value, halves up', () => {
  assert.equal(roundTo(1.005, 2), 1.01);
  assert.equal(roundTo(2.5, 0), 3);
  assert.equal(roundTo(1e-7, 4), 0);
  assert.equal(roundTo(12.34567, 4), 12.3457);
});

test('display formats', () => {
  const cases = [
    // value, rp, fq, fmtIn, fmtRp
    [1250000, 'Rp 1.250.000', '1.250.000', '1250000', '1.250.000'],
    [1250.5, 'Rp 1.251', '1.250,5', '1250,5', '1.250,5'],
    [0.12345, 'Rp 0', '0,1235', '0,1235', '0,12'],
    [1500.456, 'Rp 1.500', '1.500,456', '1500,456', '1.500,46'],
    [-2500.25, 'Rp -2.500', '-2.500,25', '-2500,25', '-2.500,25'],
    [-0.4, 'Rp 0', '-0,4', '-0,4', '-0,4'],
    [0.00004, 'Rp 0', '0', '0', '0'],
    [999.99999, 'Rp 1.000', '1.000', '1000', '1.000'],
    [0, 'Rp 0', '0', '0', '0'],
  ];
  for (const [v, a, b, c, d] of cases) {
    assert.equal(rp(v), a, `rp(${v})`);
    assert.equal(fq(v), b, `fq(${v})`);
    assert.equal(fmtIn(v), c, `fmtIn(${v})`);
    assert.equal(fmtRp(v), d, `fmtRp(${v})`);
  }
});

test('input formats are empty for empty or non-numeric values, money shows 0', () => {
  for (const v of ['', '  ', null, undefined, NaN, 'abc', {}]) {
    assert.equal(fmtIn(v), '', `fmtIn(${v})`);
    assert.equal(fmtRp(v), '', `fmtRp(${v})`);
  }
  assert.equal(fmtIn('2.5'), '2,5');
  assert.equal(rp(undefined), 'Rp 0');
  assert.equal(fq(NaN), '0');
});

test('a formatted input reads back as the same value', () => {
  for (const v of [0.5, 12.3456, 1250, 1234567.8912, -42.75]) {
    assert.equal(num(fmtIn(v)), v);
    assert.equal(numID(fq(v)), v);
  }
  for (const v of [0.5, 12.34, 1250, 1234567.89, -42.75]) assert.equal(rpNum(fmtRp(v)), v);
});

test('coefficients show their significant digits', () => {
  const cases = [[0.00016, '0,00016'], [0.0123456, '0,0123'], [0.000012345, '0,0000123'], [1.5, '1,5'], [0.25, '0,25'], [12.34567, '12,3457'], [0, '0'], ['', '']];
  for (const [v, want] of cases) assert.equal(fcoef(v), want, String(v));
  assert.equal(numID(fcoef(0.00016)), 0.00016);
});

test('isNumText refuses text that is not a whole number', () => {
  for (const t of ['2,5', ' 12 ', '1.250', '1.250,75', ',5', '-3', '2.5', '0']) assert.equal(isNumText(t), true, t);
  for (const t of ['abc', '', '  ', '12 m', '2,5,1', '1e3', 'Rp 5', '-', ',']) assert.equal(isNumText(t), false, t);
});

test('factors of the BIM workspace: points dropped, comma decimal; negative or non-numeric text refused', () => {
  const cases = [['0,05', 0.05], ['1.5', 15], ['1.000', 1000], ['150', 150], [' 2,5 ', 2.5], ['0', 0], [',5', 0.5], ['1.000,25', 1000.25],
    ['-1', null], ['abc', null], ['', null], ['1,2,3', null], ['12 kg', null], [null, null]];
  for (const [text, want] of cases) assert.equal(readFactor(text), want, String(text));
});
