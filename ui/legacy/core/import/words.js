// Words of descriptions as the import matchers read them: plain tokens (`toks`), and matching tokens
// (`tk2`) in which field terms are mapped to the terms the analyses use.

/** Words too common to tell two works apart. */
export const STOP = new Set(['dan', 'atau', 'untuk', 'yang', 'dengan', 'per', 'ukuran', 'uk', 'tebal', 'jenis', 'type',
  'tipe', 'kelas', 'isi', 'merk']);

/** Field terms → the terms of the analyses. */
export const STEM = Object.freeze({
  penggalian: 'galian', gali: 'galian', urukan: 'urug', urugan: 'urug', pengurugan: 'urug', urug: 'urug',
  timbunan: 'urug', pasangan: 'pasang', pemasangan: 'pasang', pengecoran: 'cor', pembesian: 'besi',
  penulangan: 'besi', tulangan: 'besi', plesteran: 'plester', pengecatan: 'cat', begisting: 'bekisting',
  pembersihan: 'bersih', pembongkaran: 'bongkar', bowplank: 'bouwplank', pemadatan: 'padat',
  dipadatkan: 'padat', pemancangan: 'pancang', kosen: 'kusen', fc: 'fc', keramik: 'keramik', granit: 'granit',
  kusen: 'kusen',
});

/** Words that mark a different kind of work when only the analysis has them. */
export const NEG = ['bongkar', 'perbaikan', 'finishing', 'pracetak', 'penyapuan', 'tanam', 'pengangkutan', 'pengadaan',
  'semi', 'mekanis', 'jack'];

const DROP = new Set(['pasang', 'pekerjaan', 'm1']);

/** Rows that are totals and taxes, not work. */
export const SKIPR = /^(sub\s*)?(jumlah|total)\b|^ppn\b|^dibulatkan|^terbilang|^pembulatan|^grand total/i;

/** Lower-case tokens of at least 2 characters (a–z, 0–9 and comma), stop words left out. */
export function toks(text) {
  return String(text ?? '').toLowerCase().replace(/[^a-z0-9,]+/g, ' ').split(' ')
    .filter((t) => t.length >= 2 && !STOP.has(t));
}

const FC = /f\s*['’‘`´]\s*c/gi;
const SLASH = /(\d)\s*\/\s*(?=\d)/g;

/** Matching tokens: "f'c" reads "fc", 15/20 reads 15x20, field terms take the analyses' words. */
export function tk2(text) {
  const s = String(text ?? '').replace(FC, 'fc').replace(SLASH, '$1x');
  const out = [];
  for (const t of toks(s)) {
    const w = Object.hasOwn(STEM, t) ? STEM[t] : t;
    if (!DROP.has(w)) out.push(w);
  }
  return out;
}
