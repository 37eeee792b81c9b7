import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fname } from '../../../../../ui/legacy/core/export/fname.js';

test('file names keep letters, digits, underscore, hyphen and single spaces', () => {
  const cases = [
    ['RAB', 'Rumah Tipe 45 / Blok A', 'RAB Rumah Tipe 45 Blok A'],
    ['DRAF Laporan RAB', 'Gedung "Serba Guna" & Aula', 'DRAF Laporan RAB Gedung Serba Guna Aula'],
    ['BQ', 'Ruko_2-lantai\tBaru\n', 'BQ Ruko_2-lantaiBaru'],
    ['RAB', '../../etc/passwd', 'RAB etcpasswd'],
    ['RAB', 'Masjid Al-Ikhlāṣ', 'RAB Masjid Al-Ikhl'],
    ['RAB', '   ', 'RAB'],
    ['RAB', undefined, 'RAB'],
    ['Ä', 'ö', 'Ä'],
  ];
  for (const [base, name, want] of cases) assert.equal(fname(base, name), want, `${base} + ${JSON.stringify(name)}`);
});
