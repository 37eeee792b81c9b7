import { test } from 'node:test';
import assert from 'node:assert/strict';
import { navTree } from '../../../ui/shell/nav-tree.js';

const ALL = new Set(['bim', 'docs', 'kon', 'kal', 'nil', 'hrg', 'ukur']);
const GROUPS = [
  ['Perencanaan', ['set', 'rek', 'rab', 'ahsp', 'hsp', 'hsd', 'vol']],
  ['Kebutuhan', ['mat', 'tk', 'alat']],
  ['Pelaksanaan', ['jad', 'mon', 'lh', 'ter']],
  ['Dokumen', ['val', 'aman', 'lap']],
];

test('the module views go into the estimator\'s groups at their places', () => {
  assert.deepEqual(navTree(GROUPS, ALL), [
    ['Perencanaan', ['set', 'rek', 'rab', 'ahsp', 'hsp', 'hsd', 'hrg', 'nil', 'kal', 'vol', 'ukur']],
    ['BIM', ['bim']],
    ['Kebutuhan', ['mat', 'tk', 'alat']],
    ['Pelaksanaan', ['jad', 'mon', 'lh', 'ter', 'kon']],
    ['Dokumen', ['docs', 'val', 'aman', 'lap']],
  ]);
  assert.deepEqual(GROUPS[0][1].length, 7, 'the estimator\'s groups are not changed');
});

test('without the anchor tabs every module gets a group of its own at the end', () => {
  assert.deepEqual(navTree([['Anggaran', ['rab']]], ALL), [
    ['Anggaran', ['rab']],
    ['BIM', ['bim']],
    ['Dokumen', ['docs']],
    ['Keuangan', ['kon']],
    ['Kalkulator lapangan', ['kal']],
    ['Estimasi & penilaian', ['nil']],
    ['Harga & sumber', ['hrg']],
    ['Galian & urugan lahan', ['ukur']],
  ]);
});

test('modules this program does not have are left out', () => {
  assert.deepEqual(navTree(GROUPS, new Set()), GROUPS);
  assert.deepEqual(navTree(GROUPS, new Set(['kal']))[0][1], ['set', 'rek', 'rab', 'ahsp', 'hsp', 'hsd', 'kal', 'vol']);
});
