// Every text that names the reference data the program ships: the AHSP database's edition,
// regulation and counts, and the location index table's edition and reference city. Each is built
// from the data's own records (the database's `src`, the index table's `IKK_SRC`), so that a page,
// a report or a workbook never names an edition the program does not have. Nothing else in the
// program writes an edition, a count or a year of the reference data.

import { fq } from '../estimate/num.js';

/**
 * Texts about the AHSP database from its source record `src` {n name, r regulation, y year,
 * na analyses, nh components} and its version label `v`.
 */
export function dbLabels(src, v = '') {
  const s = src && typeof src === 'object' ? src : {};
  const name = String(s.n || (v ? `database AHSP ${v}` : 'AHSP'));
  const basis = s.r ? `${name} (${s.r})` : name;
  return {
    name,
    basis,
    /** The page's title. */
    title: `Tarumesa Cipta Karya – Aplikasi RAB ${s.y ? `AHSP ${s.y}` : name}`,
    /** The one-line description under the application's name. */
    tagline: `RAB dan estimasi biaya bangunan gedung berbasis ${name}`,
    /** The chips naming the regulation and the number of analyses. */
    chips: [s.r, Number(s.na) > 0 ? `${fq(s.na)} analisa AHSP` : ''].filter(Boolean),
    /** The start page's line. */
    startLine: `RAB berbasis ${basis}`,
    /** The note after the database version in "Tentang". */
    aboutNote: s.n ? `(${[s.n, s.r].filter(Boolean).join(', ')})` : '',
    /** The source line of the printed price analyses. */
    source: `Sumber: ${s.r ? `${name} – ${s.r}` : name}`,
    /** The first line of the workbook's information sheet. */
    appLine: `Tarumesa Cipta Karya – RAB berbasis ${basis}`,
    /** Tooltips of the marks of an analysis: own, new in this edition, reconstructed. */
    marks: {
      u: `AHSP buatan sendiri, bukan dari ${name}`,
      b: `AHSP baru di ${name}`,
      r: `Kode dan judul disusun ulang dari urutan nomor dan komponennya; cocokkan dengan dokumen ${basis}`,
    },
    /** What custom components are for. */
    kostNote: `Untuk material atau komponen yang tidak ada di ${name}, misalnya “Besi ulir D13”.`,
    /** The document a reconstructed analysis is to be checked against. */
    doc: s.r || name,
    /** Analyses and components in the database. */
    counts: Number(s.na) > 0 ? `${fq(s.na)} analisa atas ${fq(s.nh)} komponen` : '',
  };
}

/** The regulation that makes the safety-cost item (SMKK) mandatory in public works. */
export const SMKK_RULE = 'Permen PUPR No. 10 Tahun 2021';

/** Texts about the location index table from its record {n publisher, y year, ref location at 100}. */
export function ikkLabels(src) {
  const s = src && typeof src === 'object' ? src : {};
  const name = [s.n || 'IKK', s.y].filter(Boolean).join(' ');
  return {
    name,
    /** The rule under the automatic-price panel. */
    rule: `Harga di lokasi = harga acuan × IKK lokasi ÷ 100 (${name}${s.ref ? `, ${s.ref} = 100` : ''}).`,
    /** The source of an automatic price at `where` with the index already formatted. */
    auto: (where, index) => `Harga acuan × ${name} ${where} (${index}) ÷ 100`,
  };
}
