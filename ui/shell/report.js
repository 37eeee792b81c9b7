// The problem-report file: the program's version, the system, a summary of the open project
// without its contents, and the most recent records of the error log.

import { rp, isoDate } from './format.js';

/** "Laporan-masalah-Tarumesa-YYYY-MM-DD.txt" for the given day. */
export const reportName = (d) => `Laporan-masalah-Tarumesa-${isoDate(d)}.txt`;

const pad = (label) => label.padEnd(11) + ': ';

/**
 * The report's text (byte-order mark, CRLF line ends).
 *   f: {made (text), version, mock, db, hash, ua, screen {w, h}, zoom, theme,
 *       project null | {untitled, items, total}, model null | {file, schema, elements, groups},
 *       active, desc, log [{t, k, m}]}
 */
export function reportText(f) {
  const log = f.log.slice(-150);
  const lines = [
    'LAPORAN MASALAH TARUMESA DESKTOP',
    '='.repeat(32),
    pad('Dibuat') + f.made,
    pad('Aplikasi') + f.version + (f.mock ? ' (mode uji browser)' : ''),
    pad('Database') + f.db + ' · modul ' + String(f.hash || '').slice(0, 12),
    pad('Sistem') + f.ua,
    pad('Layar') + `${f.screen.w}x${f.screen.h} · zoom ${f.zoom} · tema ${f.theme}`,
    pad('Proyek') + (f.project
      ? `${f.project.untitled ? 'belum disimpan' : 'tersimpan'} · ${f.project.items} baris RAB · total ${rp(f.project.total)}`
      : 'tidak ada proyek terbuka'),
    pad('Model IFC') + (f.model ? `${f.model.file} (${f.model.schema}) · ${f.model.elements} elemen · ${f.model.groups} grup` : '-'),
    pad('Modul aktif') + f.active,
    '',
    'Keterangan pengguna:',
    String(f.desc || '').trim() || '-',
    '',
    `Catatan galat terakhir (${log.length}):`,
    ...log.map((r) => `${r.t}  [${r.k}]  ${r.m}`),
  ];
  return '\uFEFF' + lines.join('\r\n').replace(/\r?\n/g, '\r\n') + '\r\n';
}
