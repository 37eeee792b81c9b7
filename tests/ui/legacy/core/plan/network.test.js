import { test } from 'node:test';
import assert from 'node:assert/strict';
import { project, planOf, spans } from './fixture.js';
import { topo } from '../../../../../ui/legacy/core/plan/network.js';
import { gcat } from '../../../../../ui/legacy/core/plan/cats.js';

// P1 is one person-day per unit without a supervisor: one worker, duration = volume.
const one = (u, v, extra) => [u, 'P1', v, extra];

test('sections follow their category relations, curing between storeys, and the nearest earlier section', () => {
  const { p } = planOf(project([
    ['Pekerjaan Persiapan', [one('Pembersihan', 4)]],
    ['Pekerjaan Tanah', [one('Galian', 6)]],
    ['Pekerjaan Pondasi', [one('Pondasi batu kali', 5)]],
    ['Pekerjaan Struktur Lantai 1', [one('Pekerjaan struktur', 10)]],
    ['Pekerjaan Struktur Lantai 2', [one('Pekerjaan struktur', 3)]],
    ['Pekerjaan Lain-lain', [one('Pembersihan akhir', 2)]],
  ]));
  assert.deepEqual(spans(p), [[1, 4], [3, 8], [6, 10], [9, 18], [26, 28], [29, 30]]);
  assert.deepEqual(p.gs.map((g) => [g.cat, g.why]), [
    ['persiapan', 'awal proyek'],
    ['tanah', 'saat persiapan berjalan 50%'],
    ['pondasi', 'saat tanah berjalan 40%'],
    ['struktur', 'saat pondasi berjalan 60%'],
    ['struktur', 'setelah kelompok struktur sebelumnya selesai + 7 hari perawatan beton'],
    ['lain', 'setelah kelompok sebelumnya selesai'],
  ]);
  assert.equal(p.it[1].why, 'awal kelompok: saat persiapan berjalan 50%');
  assert.equal(p.T, 30);
});

test('inside a section: half-way overlap, minor items, manual modes', () => {
  const { p } = planOf(project([['Pekerjaan Tanah', [
    one('Galian tanah', 6),
    one('Urugan tanah', 4),
    one('Pemadatan kecil', 1),
    one('Perataan', 2),
    one('Buang tanah', 2, { jm: 'b' }),
    one('Urugan pasir', 2, { jm: 'u' }),
    one('Patok', 2, { jm: 'm', s: 40 }),
  ]]]));
  assert.deepEqual(spans(p), [[1, 6], [4, 7], [7, 7], [8, 9], [8, 9], [10, 11], [40, 41]]);
  assert.deepEqual(p.it.slice(1).map((x) => x.why), [
    'bertahap mengikuti pekerjaan sebelumnya (mulai saat 50%)',
    'pekerjaan kecil, bersamaan akhir pekerjaan sebelumnya',
    'setelah pekerjaan sebelumnya',
    'bersamaan (manual)',
    'setelah sebelumnya (manual)',
    'manual',
  ]);
});

test('casting listed above its reinforcement and formwork is moved after them and waits for both', () => {
  const { p } = planOf(project([['Pekerjaan Struktur', [
    one('Beton kolom K-250', 3),
    one('Pembesian kolom', 4),
    one('Bekisting kolom', 6, { jm: 'b' }),
  ]]]));
  assert.deepEqual(spans(p), [[7, 9], [1, 4], [1, 6]]);
  assert.equal(p.it[0].why, 'setelah pembesian dan bekisting kolom selesai');
});

test('upper-storey columns wait 7 days after the slab is cast; practical columns follow the walls without lengthening them', () => {
  const { p } = planOf(project([
    ['Pekerjaan Beton', [one('Pembesian plat lantai 2', 4), one('Beton plat lantai 2', 3), one('Beton kolom lantai 2', 2)]],
    ['Pekerjaan Dinding', [one('Pasangan dinding bata', 10), one('Kolom praktis 11/11', 3)]],
  ]));
  assert.deepEqual(spans(p), [[1, 4], [5, 7], [15, 16], [7, 16], [15, 17]]);
  assert.deepEqual(p.it.map((x) => x.why).slice(1, 3), [
    'setelah pembesian dan bekisting lantai selesai',
    '7 hari setelah cor plat lantai 2 (beton cukup kuat untuk dibebani)',
  ]);
  assert.deepEqual([p.gs[1].s, p.gs[1].e, p.gs[1].why, p.T], [7, 16, 'saat struktur berjalan 35%', 17]);
});

test('finishing waits: skim coat 7 days after plaster and paint after the skim coat, each ending after', () => {
  const { p } = planOf(project([
    ['Pekerjaan Dinding', [one('Plesteran dinding', 4), one('Acian dinding', 3)]],
    ['Pekerjaan Pengecatan', [one('Pengecatan tembok', 2)]],
  ]));
  // skim coat: SS 7 from the plaster's start 1 gives 8 (with its text); FF 7 (end ≥ 4 + 7) gives 9.
  assert.deepEqual([p.it[1].s, p.it[1].why], [9, '7 hari setelah plesteran dimulai (plester harus kering)']);
  // paint: FS after the walls puts its group at 12; SS 14 after the skim coat's start gives 23.
  assert.deepEqual([p.it[2].s, p.it[2].why], [23, 'setelah acian kering']);
});

test('site capacity: an item moves off full days; one larger than the capacity still starts on empty days', () => {
  const { p } = planOf(project([['Pekerjaan Tanah', [
    one('Galian A', 9, { n: 3 }),
    one('Galian B', 9, { n: 3, jm: 'b' }),
    one('Galian C', 24, { n: 8, jm: 'b' }),
  ]]], { cs: 5 }));
  assert.deepEqual(spans(p), [[1, 3], [4, 6], [7, 9]]);
  assert.match(p.it[1].why, / · digeser karena kapasitas tenaga di lokasi penuh$/);
  assert.deepEqual(p.wkTk, [3, 8]);
  const { p: free } = planOf(project([['Pekerjaan Tanah', [one('Galian A', 9, { n: 3 }), one('Galian B', 9, { n: 3, jm: 'b' })]]]));
  assert.deepEqual(spans(free), [[1, 3], [1, 3]]);
});

test('topological order by priority; a cycle is broken by the smallest priority', () => {
  // 0 waits for 2; 1 and 2 wait for each other: nothing is free, 0 is taken first, then 2 frees 1.
  const cons = [[[[2], 'FS', 0, '']], [[[2], 'FS', 0, '']], [[[1], 'FS', 0, '']]];
  assert.deepEqual(topo(3, cons, [0, 2, 1]), [0, 2, 1]);
  assert.deepEqual(topo(3, [[], [], []], [5, 1, 1]), [1, 2, 0]);
});

test('section categories', () => {
  const cases = [
    ['Pekerjaan Persiapan', 'persiapan'], ['PEKERJAAN K3', 'persiapan'], ['Pekerjaan Galian dan Urugan', 'tanah'],
    ['Pekerjaan Plat Lantai', 'struktur'], ['Pekerjaan Lantai dan Keramik', 'lantai'], ['Pekerjaan Cat', 'cat'],
    ['Pekerjaan Catatan', 'lain'], ['Instalasi Listrik', 'listrik'], ['Pagar dan Halaman', 'luar'],
  ];
  for (const [n, want] of cases) assert.equal(gcat(n), want, n);
});
