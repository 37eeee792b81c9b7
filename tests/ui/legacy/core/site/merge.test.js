import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mergeLog, mergeMsg, NOT_TARUMESA } from '../../../../../ui/legacy/core/site/merge.js';

const IMG = 'data:image/jpeg;base64,/9j/4AAQSkZJRg==';

// A project file holding a report already present, a new one with two photos (one with data that
// is no image), a duplicate within the file and broken entries.
const FILE = JSON.stringify({
  app: 'rab-ahsp', ver: 1, main: { set: { proyek: 'Gudang Cikarang' } },
  log: { L: [
    { id: 'g1', d: '2026-03-01', cu: 'Cerah' },
    { id: 'g2', d: '2026-03-02', cu: 'Hujan ringan', jh: 2, tk: { Pekerja: 5, Mandor: 'x', Tukang: -1 }, kj: 'Galian', f: [{ id: 'fa', c: 'Galian' }, { id: 'fb' }, { c: 'tanpa id' }], m: [{ k: 'M.01', i: '10', u: 4 }, { i: 3 }] },
    { id: 'g2', d: '2026-03-03' },
    { id: 'g3', d: '2026-02-30' },
    { d: '2026-03-04' },
    'teks',
    null,
    { id: 'g4', d: '2026-03-04', cu: { x: 1 }, kj: ['<b>'], f: 'bukan daftar', m: 5 },
  ] },
  lf: { fa: IMG, fb: 'javascript:alert(1)', fz: IMG },
});

test('merging a project file: new reports only, cleaned; only image photos are stored', () => {
  const log = [{ id: 'g1', d: '2026-03-01' }];
  const before = structuredClone(log);
  const r = mergeLog(log, '\uFEFF' + FILE, 'lapangan.json');
  assert.deepEqual(log, before);
  assert.equal(r.name, 'Gudang Cikarang');
  assert.deepEqual(r.add.map((x) => x.id), ['g2', 'g4']);
  assert.deepEqual(r.add[0], {
    id: 'g2', d: '2026-03-02', cu: 'Hujan ringan', jh: '2', tk: { Pekerja: 5 }, kj: 'Galian', mt: '', al: '', kd: '',
    f: [{ id: 'fa', c: 'Galian' }], m: [{ k: 'M.01', i: 10, u: 4 }],
  });
  assert.deepEqual([r.add[1].cu, r.add[1].kj, r.add[1].f, r.add[1].m], ['', '', [], []]);
  assert.deepEqual(r.photos, [['fa', IMG]]);
  assert.equal(mergeMsg(r.add.length, r.name), '2 laporan harian dari “Gudang Cikarang” digabungkan.');

  // The same file a second time adds nothing.
  const again = mergeLog([...log, ...r.add], FILE, 'lapangan.json');
  assert.deepEqual([again.add, again.photos], [[], []]);
  assert.equal(mergeMsg(0, again.name), 'Tidak ada laporan baru di file itu.');
});

test('a file that is not a project file is refused and changes nothing', () => {
  const cases = ['', 'bukan json', '[]', 'null', '42', '{"app":"rab-ahsp-backup","proyek":[]}', '{"log":{"L":[]}}', '{"app":"RAB-AHSP"}'];
  for (const text of cases) {
    const log = [{ id: 'g1', d: '2026-03-01' }];
    assert.throws(() => mergeLog(log, text, 'x.json'), { message: NOT_TARUMESA }, text);
    assert.deepEqual(log, [{ id: 'g1', d: '2026-03-01' }]);
  }
  const bare = mergeLog([], '{"app":"rab-ahsp","log":"rusak"}', 'kosong.json');
  assert.deepEqual([bare.add, bare.name], [[], 'kosong.json']);
});

test('a photo id the open project already uses is stored under a fresh id; unusable ids are dropped', () => {
  const log = [{ id: 'g1', d: '2026-03-01', f: [{ id: 'fa', c: 'milik proyek ini' }] }];
  const file = JSON.stringify({
    app: 'rab-ahsp',
    log: { L: [
      { id: 'g5', d: '2026-03-05', f: [{ id: 'fa', c: 'dari file' }, { id: 'fgone' }, { id: 'ada spasi' }, { id: 'fnew' }] },
      { id: 'g6', d: '2026-03-06', f: [{ id: 'fa', c: 'sama' }] },
    ] },
    lf: { fa: IMG, fnew: IMG, 'ada spasi': IMG },
  });
  const ids = ['fa', 'fz1', 'fz2'];
  const r = mergeLog(log, file, 'x.json', () => ids.shift());
  // "fa" is taken in the open project: the fresh id skips a taken one; both reports share it.
  assert.deepEqual(r.add.map((x) => x.f), [[{ id: 'fz1', c: 'dari file' }, { id: 'fgone', c: '' }, { id: 'fnew', c: '' }], [{ id: 'fz1', c: 'sama' }]]);
  assert.deepEqual(r.photos, [['fz1', IMG], ['fnew', IMG]]);

  // A taken id without a picture in the file is dropped rather than shown with this project's picture.
  const bare = mergeLog(log, JSON.stringify({ app: 'rab-ahsp', log: { L: [{ id: 'g7', d: '2026-03-07', f: [{ id: 'fa' }] }] } }), 'y.json', () => 'fq');
  assert.deepEqual([bare.add[0].f, bare.photos], [[], []]);
});
