import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBom } from '../../../../ui/legacy/export/download.js';

test('CSV text gets one byte-order mark; other files and bytes are written as they are', () => {
  const bytes = new Uint8Array([1, 2]);
  const cases = [
    ['RAB.csv', 'No,Uraian', '\ufeffNo,Uraian'],
    ['DRAF RAB.CSV', 'x', '\ufeffx'],
    ['RAB.csv', '\ufeffsudah', '\ufeffsudah'],
    ['Laporan RAB.html', '<!doctype html>', '<!doctype html>'],
    ['RAB.xlsx', bytes, bytes],
    ['data.csv', bytes, bytes],
  ];
  for (const [name, data, want] of cases) assert.equal(withBom(name, data), want, name);
});
