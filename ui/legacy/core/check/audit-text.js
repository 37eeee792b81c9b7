// How audit entries read: the one-line summary, the table of changes and affected items, the
// trace of the subtotal change, and the CSV export of the whole history.
import { fq, rp, rps } from '../estimate/num.js';
import { rupiah } from '../estimate/calc.js';
import { quoted, noFormula } from '../export/csv.js';
import { fname } from '../export/fname.js';

const TIME = new Intl.DateTimeFormat('id-ID', { dateStyle: 'medium', timeStyle: 'short' });

/** The time of an entry in the Indonesian medium date and short time. */
export const audTime = (t) => TIME.format(new Date(t));

/** "+Rp1.250" / "−Rp1.250", or "Rp 0" when it rounds to nothing. */
export function signed(d) {
  const r = rupiah(d);
  if (!r) return 'Rp 0';
  return (r > 0 ? '+' : '−') + 'Rp' + rp(Math.abs(r)).slice(3);
}

/** A value of a change in its format ("rp", "n", "v", "s"); "–" for none. */
export function audVal(x, f, u = '') {
  if (x == null) return '–';
  if (f === 's') return String(x);
  if (f === 'rp') return rps(x) + (u ? '/' + u : '');
  return fq(x) + (u ? ' ' + u : '');
}

const kindParam = (c) => `${c.k} ${c.p}`;

/**
 * The display of entry `e`: {when, head, delta, rows, trace}. `rows` are [parameter, before,
 * after, impact] for the opened table; a starting point has only `when` and `head`.
 */
export function audEntry(e) {
  const when = audTime(e.t);
  if (e.init) return { when, head: `Titik awal pencatatan · total ${rp(e.t1)}` };
  const ch = e.ch || [];
  let head = ch.length ? ch.slice(0, 2).map(kindParam).join('; ') : 'Perubahan lain';
  if (ch.length > 2) head += ` dan ${ch.length - 2} perubahan lain`;
  const rows = ch.map((c) => [`${c.k}: ${c.p}`, audVal(c.a, c.f, c.u), audVal(c.b, c.f, c.u), (c.tt ? '(ke total) ' : '') + signed(c.d)]);
  for (const x of e.ef || []) {
    const vol = x.v0 !== x.v1 ? ` · volume ${fq(x.v0)} → ${fq(x.v1)} ${x.s}` : ` · volume ${fq(x.v0)} ${x.s}`;
    rows.push([`↳ Item ${x.no} ${x.u}${vol}`, rp(x.j0), rp(x.j1), signed(x.j1 - x.j0), `harga satuan ${rps(x.h0)} → ${rps(x.h1)}`]);
  }
  if (e.en > (e.ef || []).length) rows.push([`… dan ${e.en - e.ef.length} item lain ikut berubah`, '', '', '']);
  rows.push(['Jumlah RAB (sebelum PPN)', rp(e.s0), rp(e.s1), signed(e.s1 - e.s0)]);
  rows.push(['Total (termasuk PPN)', rp(e.t0), rp(e.t1), signed(e.t1 - e.t0)]);
  let trace;
  if (!ch.length) trace = 'Nilai berubah tanpa perubahan parameter yang tercatat (mis. data dibuka dari file lain).';
  else {
    const parts = ch.filter((c) => !c.tt && Math.abs(c.d) >= 0.5).map((c) => `${kindParam(c)} ${signed(c.d)}`);
    trace = 'Penelusuran: ' + (parts.join('; ') || 'tidak ada dampak biaya');
    if (Math.abs(e.rest) >= 1) trace += `; sisa ${signed(e.rest)} dari gabungan beberapa perubahan sekaligus atau pembulatan`;
    trace += '.';
  }
  return { when, head, delta: signed(e.t1 - e.t0), rows, trace };
}

/**
 * A text cell: quoted, and when it begins with "=", "+", "-" or "@" led by an apostrophe, so that a
 * spreadsheet shows it as text instead of running it as a formula.
 */
export const textCell = (s) => quoted(noFormula(String(s ?? '')));

export const AUD_HEAD = ['Waktu', 'Jenis', 'Parameter', 'Sebelum', 'Sesudah', 'Dampak ke jumlah RAB (Rp)', 'Jumlah RAB sebelum', 'Jumlah RAB sesudah', 'Total sebelum', 'Total sesudah'];

const csvVal = (x, f) => (x == null ? '' : f === 's' ? textCell(x) : f === 'rp' ? rupiah(x) : x);

/** The history as CSV text with a byte-order mark: one line per start, change and affected item. */
export function audCsv(L) {
  const lines = [AUD_HEAD.map(quoted).join(',')];
  for (const e of L) {
    const when = textCell(audTime(e.t));
    if (e.init) {
      lines.push([when, textCell('Awal'), '', '', '', '', '', rupiah(e.s1), '', rupiah(e.t1)].join(','));
      continue;
    }
    const tail = [rupiah(e.s0), rupiah(e.s1), rupiah(e.t0), rupiah(e.t1)];
    const ch = e.ch?.length ? e.ch : [{ k: 'Lain', p: '', a: null, b: null, d: 0, f: 's' }];
    for (const c of ch) lines.push([when, textCell(c.k), textCell(c.p), csvVal(c.a, c.f), csvVal(c.b, c.f), rupiah(c.d), ...tail].join(','));
    for (const x of e.ef || [])
      lines.push([when, textCell('Dampak'), textCell(`Item ${x.no} ${x.u} (harga satuan ${rps(x.h0)} → ${rps(x.h1)})`), rupiah(x.j0), rupiah(x.j1), rupiah(x.j1 - x.j0), ...tail].join(','));
  }
  return '\uFEFF' + lines.join('\n');
}

/** "Riwayat perhitungan <project>.csv" with the project name reduced for file systems. */
export const audCsvName = (project) => fname('Riwayat perhitungan', project) + '.csv';
