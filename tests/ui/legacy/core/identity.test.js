import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import {
  pid, newPid, summaryOf, readPlist, putSummary, exportName, projectFile, importedName,
  confirmReplace, replaceRecord, PLIST, PSTORE, REPLACE_Q, SAFETY_LABEL, SAFETY_FAILED,
} from '../../../../ui/legacy/core/identity.js';

class MemStorage {
  constructor(init = {}) { this.m = new Map(Object.entries(init)); }
  getItem(k) { return this.m.has(k) ? this.m.get(k) : null; }
  setItem(k, v) { this.m.set(k, String(v)); }
  removeItem(k) { this.m.delete(k); }
}

test('project ids', () => {
  assert.equal(pid({}), 'p0');
  assert.equal(pid({ pid: 'pabc' }), 'pabc');
  assert.equal(newPid(1700000000000), 'p' + (1700000000000).toString(36));
});

test('summary and project list', () => {
  const rec = { pid: 'p1', set: { proyek: '', lok: 'Merauke' }, rab: [{}, {}, {}] };
  const s = summaryOf(rec, 1234.5, 99);
  assert.deepEqual(s, { id: 'p1', n: '(tanpa nama)', lok: 'Merauke', ta: '', tot: 1234.5, ni: 3, up: 99 });
  const list = [{ id: 'p9', n: 'lain' }, { id: 'p1', n: 'lama' }];
  assert.deepEqual(putSummary(list, s).map((x) => x.n), ['lain', '(tanpa nama)']);
  assert.deepEqual(putSummary([{ id: 'p9' }], s).map((x) => x.id), ['p1', 'p9']);
  for (const bad of ['', 'rusak{', '{"a":1}', 'null']) assert.deepEqual(readPlist(bad), [], bad);
  assert.deepEqual(readPlist('[{"id":"p1"},3,null]'), [{ id: 'p1' }]);
});

test('export file name keeps ASCII letters, digits, underscore, hyphen and blanks', () => {
  const cases = [
    ['Gedung: A/B', 'Proyek RAB Gedung AB.json'],
    ['Rumah  Tipe   45', 'Proyek RAB Rumah Tipe 45.json'],
    ['Ruang_kelas-2 (baru)', 'Proyek RAB Ruang_kelas-2 baru.json'],
    ['Pagar ±100 m²', 'Proyek RAB Pagar 100 m.json'],
    ['', 'Proyek RAB.json'],
    [undefined, 'Proyek RAB.json'],
    ['«»', 'Proyek RAB.json'],
  ];
  for (const [name, want] of cases) assert.equal(exportName(name), want, String(name));
});

test('project file object: header first, photos last and only when present', () => {
  const ex = { main: { set: { proyek: 'X' } }, rab: { r: [] } };
  const f = projectFile(ex, Date.UTC(2026, 0, 2, 3, 4, 5), {});
  assert.deepEqual(Object.keys(f), ['app', 'ver', 'disimpan', 'main', 'rab']);
  assert.equal(f.app, 'rab-ahsp');
  assert.equal(f.ver, 1);
  assert.equal(f.disimpan, '2026-01-02T03:04:05.000Z');
  const g = projectFile(ex, 0, { f1: 'data:image/jpeg;base64,AA==' });
  assert.equal(Object.keys(g).at(-1), 'lf');
  assert.equal(importedName({ main: { set: { proyek: 'Rumah' } } }, 'a.json'), 'Rumah');
  assert.equal(importedName({ main: { set: { proyek: ' ' } } }, 'a.json'), 'a.json');
});

describe('confirmReplace', () => {
  function svc(rows, { answer = true, version = async () => true } = {}) {
    const log = [];
    return {
      log,
      rows,
      ask: async (m, b) => { log.push(['ask', m, b]); return answer; },
      saveVersion: async (kind, label) => { log.push(['version', kind, label]); return version(); },
      fail: (m) => log.push(['fail', m]),
    };
  }

  test('without rows nothing is asked and no version is saved', async () => {
    const s = svc(0);
    assert.equal(await confirmReplace('reset', s), true);
    assert.deepEqual(s.log, []);
  });

  test('with rows it asks, then saves a version of the given kind', async () => {
    const s = svc(2);
    assert.equal(await confirmReplace('impor', s), true);
    assert.deepEqual(s.log, [['ask', REPLACE_Q, 'Ganti isi'], ['version', 'impor', SAFETY_LABEL]]);
    const no = svc(2, { answer: false });
    assert.equal(await confirmReplace('reset', no), false);
    assert.equal(no.log.length, 1);
  });

  test('a safety version that fails stops the replacement and says so', async () => {
    const cases = [
      [async () => false, SAFETY_FAILED],
      [async () => { throw new Error('kuota penuh'); }, `${SAFETY_FAILED} (kuota penuh)`],
    ];
    for (const [version, msg] of cases) {
      const s = svc(1, { version });
      assert.equal(await confirmReplace('reset', s), false);
      assert.deepEqual(s.log.at(-1), ['fail', msg]);
    }
  });
});

test('replaceRecord empties the project parts, takes the id and drops the stored copy and the list', () => {
  const st = new MemStorage({ [PLIST]: '[{"id":"p1"}]', [PSTORE + 'p7']: '{}', [PSTORE + 'p8']: '{}' });
  const rec = {
    pid: 'p1', set: { proyek: 'Lama' }, rab: [{ id: 'r1' }], bag: [{ id: 'b' }], mon: { 1: 2 }, img: { foto: 'x' },
    revs: [1], log: [1], aud: { L: [1], s: 'x' }, hsd: [{ k: 'L.01', h: 1 }],
  };
  let seen = null;
  replaceRecord(rec, 'p7', { main: { set: { proyek: 'Baru' } } }, {
    storage: st,
    applyCloud: (r, d) => { seen = JSON.parse(JSON.stringify(r)); r.set = d.main.set; },
  });
  assert.deepEqual(seen, {
    pid: 'p7', set: { proyek: 'Lama' }, rab: [], bag: [], mon: {}, img: {}, revs: [], log: [], aud: { L: [] },
    hsd: [{ k: 'L.01', h: 1 }],
  });
  assert.equal(rec.set.proyek, 'Baru');
  assert.equal(st.getItem(PLIST), '[]');
  assert.equal(st.getItem(PSTORE + 'p7'), null);
  assert.equal(st.getItem(PSTORE + 'p8'), '{}');
});
