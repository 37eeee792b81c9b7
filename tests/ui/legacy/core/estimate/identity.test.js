import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import {
  pid, newPid, summaryOf, readPlist, putSummary, exportName, projectFile, importedName,
  confirmReplace, replaceContent, importProject, PLIST, PSTORE, REPLACE_Q, SAFETY_LABEL, SAFETY_FAILED,
} from '../../../../../ui/legacy/core/estimate/identity.js';
import { loadDB, initDB } from '../../../../../ui/legacy/core/estimate/db.js';
import { createCtx } from '../../../../../ui/legacy/core/estimate/record.js';
import { parts } from '../../../../../ui/legacy/core/estimate/exchange.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { decodeText } from '../../../../../ui/legacy/core/import/text.js';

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
      ask: async (m, b, o) => { log.push(['ask', m, b, o]); return answer; },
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
    assert.deepEqual(s.log, [['ask', REPLACE_Q, 'Ganti isi', { danger: true }], ['version', 'impor', SAFETY_LABEL]]);
    const bare = { ...svc(1), saveVersion: null };
    assert.equal(await confirmReplace('reset', bare), true, 'a page without version store still replaces after asking');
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

describe('replacing the content and importing a project file', () => {
  const DB = loadDB({
    v: 'T-1',
    h: [['L.01', 'Pekerja', 'OH'], ['M.0001', 'Semen', 'kg']],
    d: ['Divisi 1 Persiapan'],
    a: [['1.1', 'Galian', 'm3', 0, '', [[0, 1]], 0, 0], ['1.2', 'Urugan', 'm3', 0, '', [[0, 0.5], [1, 2]], 0, 0]],
  });

  /** An open project with two rows, prices, a photo and a user analysis. */
  function openCtx() {
    const ctx = createCtx(DB, {
      pid: 'pfile', set: { proyek: 'Rumah Lama', oh: 10, ppn: 11 },
      hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 100 }, { k: 'M.0001', n: 'Semen', s: 'kg', h: 10 }],
      ahsp: [{ k: 'AM.001', n: 'Sendiri', s: 'm2', d: '', u: 1, c: [{ k: 'M.0001', q: 1 }] }],
      rab: [{ id: 'r1', a: '1.1', v: 2, b: 'b1' }, { id: 'r2', a: '1.2', v: 1, b: 'b1' }],
      bag: [{ id: 'b1', n: 'Tanah' }],
      img: { foto: 'data:image/jpeg;base64,AA==' },
      revs: [{ n: 'r' }],
    });
    initDB(ctx);
    return ctx;
  }

  /** The file another project would have saved. */
  function otherFile() {
    const ctx = createCtx(DB, {
      pid: 'pother', set: { proyek: 'Gudang', oh: 25, ppn: 11 },
      hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 200 }],
      ahsp: [{ k: '1.1', n: 'Galian versi gudang', s: 'm3', d: '', u: 1, c: [{ k: 'L.01', q: 2 }] }],
      rab: [{ id: 'rx', a: '1.1', v: 3, b: 'bx' }], bag: [{ id: 'bx', n: 'Tanah' }],
    });
    initDB(ctx);
    return JSON.stringify(projectFile(parts(ctx), 0));
  }

  function svc(ctx, storage, log) {
    return {
      rows: ctx.rec.rab.length,
      ask: async () => { log.push('ask'); return true; },
      saveVersion: async (kind) => { log.push('version ' + kind); return true; },
      fail: (m) => log.push('fail ' + m),
      toast: (m) => log.push('toast ' + m),
      replace: (data) => replaceContent(ctx, pid(ctx.rec), data, { storage, after: () => log.push('commit') }),
    };
  }

  const utf16 = (text, le) => {
    const out = [le ? 0xff : 0xfe, le ? 0xfe : 0xff];
    for (const ch of text) {
      const c = ch.charCodeAt(0);
      out.push(...(le ? [c & 0xff, c >> 8] : [c >> 8, c & 0xff]));
    }
    return new Uint8Array(out);
  };

  test('a good file in UTF-8 or UTF-16 replaces the content under the open project id', async () => {
    const text = otherFile();
    const inputs = [
      ['UTF-8', text],
      ['UTF-8 with BOM', decodeText(new TextEncoder().encode('\ufeff' + text))],
      ['UTF-16 LE', decodeText(utf16(text, true))],
      ['UTF-16 BE', decodeText(utf16(text, false))],
    ];
    for (const [what, input] of inputs) {
      const ctx = openCtx();
      const st = new MemStorage({ [PLIST]: '[{"id":"pfile"}]', [PSTORE + 'pfile']: '{}' });
      const log = [];
      assert.equal(await importProject(input, 'gudang.json', svc(ctx, st, log)), true, what);
      assert.deepEqual(log, ['ask', 'version impor', 'commit', 'toast Proyek “Gudang” diimpor dan dibuka.'], what);
      assert.equal(ctx.rec.pid, 'pfile');
      assert.equal(ctx.rec.set.proyek, 'Gudang');
      assert.deepEqual(ctx.rec.rab.map((r) => r.id), ['rx']);
      assert.equal(ctx.rec.img.foto, undefined);
      assert.deepEqual(ctx.rec.revs, []);
      assert.ok(!ctx.rec.ahsp.some((a) => a.k === 'AM.001'), 'the old user analysis is gone');
      // the imported user analysis under a database code is the one in force: 2 × 200 × 1,25 × 3
      assert.equal(calc(ctx).sub, 1500);
      assert.equal(st.getItem(PLIST), '[]');
      assert.equal(st.getItem(PSTORE + 'pfile'), null);
    }
  });

  test('foreign, truncated and malformed files are refused and change nothing', async () => {
    const text = otherFile();
    const bad = [
      ['not JSON', 'Nama;Harga\nSemen;1000', 'File ini bukan file proyek RAB.'],
      ['truncated', text.slice(0, Math.floor(text.length / 2)), 'File ini bukan file proyek RAB.'],
      ['another program', JSON.stringify({ app: 'lain', ver: 1, main: {} }), 'File ini bukan file proyek RAB.'],
      ['a backup file', JSON.stringify({ app: 'rab-ahsp-backup', ver: 1, proyek: [] }), 'File ini bukan file proyek RAB.'],
      ['empty', '', 'File ini bukan file proyek RAB.'],
      ['rows not a list', JSON.stringify({ app: 'rab-ahsp', ver: 1, rab: { r: 'x' } }),
        'File proyek ini rusak: isian “rab.r” seharusnya daftar, ternyata teks. Proyek tidak diubah.'],
      ['an analysis without code', JSON.stringify({ app: 'rab-ahsp', ver: 1, ahsp: { a: [{ n: 'x' }] } }),
        'File proyek ini rusak: isian “ahsp.a[0].k” seharusnya teks, ternyata kosong. Proyek tidak diubah.'],
      ['a version lock whose components are not a list',
        JSON.stringify({ app: 'rab-ahsp', ver: 1, main: { set: { lock: { v: 'x', a: { '1.1': { c: { k: 'L.01' } } } } } } }),
        'File proyek ini rusak: isian “main.set.lock.a.1.1.c” seharusnya daftar, ternyata objek. Proyek tidak diubah.'],
      ['detail lines holding null', JSON.stringify({ app: 'rab-ahsp', ver: 1, rab: { r: [{ a: '1.1', bv: [null] }] } }),
        'File proyek ini rusak: isian “rab.r[0].bv[0]” seharusnya objek, ternyata null. Proyek tidak diubah.'],
      ['a numeric section name', JSON.stringify({ app: 'rab-ahsp', ver: 1, rab: { b: [{ id: 'b1', n: 2 }] } }),
        'File proyek ini rusak: isian “rab.b[0].n” seharusnya teks, ternyata angka. Proyek tidak diubah.'],
    ];
    for (const [what, input, msg] of bad) {
      const ctx = openCtx();
      const before = JSON.stringify(ctx.rec);
      const st = new MemStorage({ [PLIST]: '[{"id":"pfile"}]' });
      const log = [];
      assert.equal(await importProject(input, 'x.json', svc(ctx, st, log)), false, what);
      assert.deepEqual(log, [`fail ${msg}`], what);
      assert.equal(JSON.stringify(ctx.rec), before, what);
      assert.equal(st.getItem(PLIST), '[{"id":"pfile"}]');
    }
  });

  test('a failed safety version stops the import', async () => {
    const ctx = openCtx();
    const before = JSON.stringify(ctx.rec);
    const log = [];
    const s = { ...svc(ctx, null, log), saveVersion: async () => { throw new Error('penuh'); } };
    assert.equal(await importProject(otherFile(), 'x.json', s), false);
    assert.deepEqual(log, ['ask', `fail ${SAFETY_FAILED} (penuh)`]);
    assert.equal(JSON.stringify(ctx.rec), before);
  });

  test('replaceContent refuses malformed data before emptying anything', () => {
    const ctx = openCtx();
    const before = JSON.stringify(ctx.rec);
    assert.throws(() => replaceContent(ctx, 'pfile', { rab: { r: 5 } }), /isian “rab\.r” seharusnya daftar/);
    assert.equal(JSON.stringify(ctx.rec), before);
  });
});
