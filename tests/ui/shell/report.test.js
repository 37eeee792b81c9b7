import { test } from 'node:test';
import assert from 'node:assert/strict';
import { reportText, reportName } from '../../../ui/shell/report.js';
import { modelFacts } from '../../../ui/shell/bim-model.js';

const facts = (more = {}) => ({
  made: '14 Des 2026 10.05',
  version: '2.1.0',
  mock: false,
  db: 'SE47-2026-r4',
  hash: '0123456789abcdef',
  ua: 'Mozilla/5.0 Uji',
  screen: { w: 1440, h: 900 },
  zoom: 1.2,
  theme: 'dark',
  project: { untitled: true, items: 12, total: 15250000.4 },
  model: null,
  active: 'RAB',
  desc: '',
  log: [],
  ...more,
});

test('the report file: byte-order mark, CRLF, and its lines in order', () => {
  const text = reportText(facts({ desc: 'Tombol simpan\ntidak jalan', log: [{ t: 'T1', k: 'galat', m: 'x' }] }));
  assert.ok(text.startsWith('\uFEFFLAPORAN MASALAH TARUMESA DESKTOP\r\n'));
  assert.ok(!/[^\r]\n/.test(text), 'every line ends with CRLF');
  assert.deepEqual(text.slice(1).split('\r\n'), [
    'LAPORAN MASALAH TARUMESA DESKTOP',
    '================================',
    'Dibuat     : 14 Des 2026 10.05',
    'Aplikasi   : 2.1.0',
    'Database   : SE47-2026-r4 · modul 0123456789ab',
    'Sistem     : Mozilla/5.0 Uji',
    'Layar      : 1440x900 · zoom 1.2 · tema dark',
    'Proyek     : belum disimpan · 12 baris RAB · total Rp 15.250.000',
    'Model IFC  : -',
    'Modul aktif: RAB',
    '',
    'Keterangan pengguna:',
    'Tombol simpan',
    'tidak jalan',
    '',
    'Catatan galat terakhir (1):',
    'T1  [galat]  x',
    '',
  ]);
});

test('without a project, in the test mode, with a long log', () => {
  const log = Array.from({ length: 200 }, (_, i) => ({ t: 't' + i, k: 'pesan', m: 'm' + i }));
  const lines = reportText(facts({ project: null, mock: true, log })).split('\r\n');
  assert.ok(lines.includes('Aplikasi   : 2.1.0 (mode uji browser)'));
  assert.ok(lines.includes('Proyek     : tidak ada proyek terbuka'));
  assert.ok(lines.includes('Keterangan pengguna:') && lines[lines.indexOf('Keterangan pengguna:') + 1] === '-');
  assert.ok(lines.includes('Catatan galat terakhir (150):'));
  assert.equal(lines.at(-2), 't199  [pesan]  m199');
  assert.ok(!lines.includes('t49  [pesan]  m49'), 'only the last 150 records');
});

test('the report file is named after the local day', () => {
  assert.equal(reportName(new Date(2026, 0, 5, 23, 59)), 'Laporan-masalah-Tarumesa-2026-01-05.txt');
});

test('the model line comes from the BIM workspace: its file, schema, counted elements and groups', () => {
  const bim = {
    hasModel: true,
    state: { model: { file: 'rumah.ifc', schema: 'IFC4' }, elements: [{ id: 1 }, { id: 2, skip: true }, { id: 3 }], groups: [{}, {}] },
  };
  const lines = reportText(facts({ model: modelFacts(bim) })).split('\r\n');
  assert.ok(lines.includes('Model IFC  : rumah.ifc (IFC4) · 2 elemen · 2 grup'));
  assert.equal(modelFacts({ hasModel: false, state: {} }), null);
  assert.equal(modelFacts(undefined), null);
});
