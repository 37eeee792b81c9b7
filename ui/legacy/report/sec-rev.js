// Report sections of the revisions: the comparison of two revisions ("revc") and the change order
// against the contract revision ("cco"), with the three-party signature block.

import { esc } from '../view/esc.js';
import { rp, rps, fq, fxd } from '../core/estimate/num.js';
import { signPlace } from '../core/report/report.js';
import { tgl, ymd } from '../core/plan/dates.js';
import {
  CUR, revById, revTot, revNm, revCmp, cmpRemark, grpRows, ccoData, ccoChanged, share, lineOf,
} from '../core/contract/revisions.js';
import { registerSection } from './registry.js';
import { tbl, tr, foot } from './table.js';

/** The place-and-date line of the signature blocks. */
export const tglNow = (set) => signPlace(set);

/**
 * The three-party signature block: one column per [role, name, title]; an empty name leaves the
 * dotted line in brackets.
 */
export function ttd3(parties) {
  const col = ([role, name, title]) => {
    const nm = String(name ?? '').trim();
    const t = String(title ?? '').trim();
    return `<div class="s3c"><p>${esc(role)}</p><div class="sgap"></div><p>${nm ? `<b><u>${esc(nm)}</u></b>` : `(${'.'.repeat(33)})`}</p>${t ? `<p>${esc(t)}</p>` : ''}</div>`;
  };
  return `<div class="sign3 nobr">${parties.map(col).join('')}</div>`;
}

/** A percentage with two decimals and a decimal comma, or "-" without a base. */
export const pctTxt = (x) => (x == null || !Number.isFinite(x) ? '-' : `${fxd(x, 2)}%`);

/** A signed amount without "Rp": "+1.250", "−1.250" or "0". */
export const signed = (x) => {
  const s = rp(Math.abs(x)).slice(3);
  return s === '0' ? '0' : `${x > 0 ? '+' : '−'}${s}`;
};

const dateOf = (rev) => (rev.id === CUR || !rev.t ? '' : tgl(ymd(new Date(rev.t))));

/** "<b>Rev.0 – RAB awal</b> (5 Jan 2026)" */
const nameDate = (rev) => `<b>${esc(revNm(rev))}</b>${dateOf(rev) ? ` (${esc(dateOf(rev))})` : ''}`;

export const PICK_TWO = 'Pilih dua revisi untuk dibandingkan di tab Revisi & CCO.';

/**
 * The comparison of the revisions chosen in the settings (`rva` older, `rvb` newer) as table
 * parts: { lead, cols, rows [{ key, html(), text, grp }], foot }, or null without two valid sides.
 */
export function revcParts({ ctx, est, set }) {
  const A = set.rva ? revById(ctx, set.rva, est) : (ctx.rec.revs || [])[0] || null;
  const B = revById(ctx, set.rvb, est);
  if (!A || !B || A.id === CUR) return null;
  const nA = A.n;
  const nB = B.id === CUR ? 'saat ini' : B.n;
  const cols = [['No', 'c'], ['Uraian pekerjaan'], ['Sat.', 'c'], [`Volume ${nA}`, 'n'], [`Volume ${nB}`, 'n'], [`Harga satuan ${nA}`, 'n'],
    [`Harga satuan ${nB}`, 'n'], [`Jumlah ${nA}`, 'n'], [`Jumlah ${nB}`, 'n'], ['Selisih', 'n'], ['Ket.', 'c']];
  const rows = [];
  for (const g of grpRows(revCmp(A, B))) {
    rows.push({ key: `g${g.no}`, grp: g.no, html: () => tr([[g.no, 'c'], [String(g.g).toUpperCase(), '', 10]], 'grp') });
    for (const { no, e } of g.items) {
      const ja = e.a ? lineOf(e.a.v, e.a.hs) : 0;
      const jb = e.b ? lineOf(e.b.v, e.b.hs) : 0;
      const rm = cmpRemark(e);
      rows.push({
        key: no, grp: g.no, text: `${no} ${e.u} ${e.k} ${rm}`,
        html: () => tr([[no, 'c'], [e.u], [e.s, 'c'], [e.a ? fq(e.a.v) : '-', 'n'], [e.b ? fq(e.b.v) : '-', 'n'], [e.a ? rps(e.a.hs) : '-', 'n'],
          [e.b ? rps(e.b.hs) : '-', 'n'], [rp(ja), 'n'], [rp(jb), 'n'], [signed(jb - ja), 'n'], [rm, 'c']], rm ? 'chg' : ''),
      });
    }
  }
  const ta = revTot(A);
  const tb = revTot(B);
  const line = (label, a, b, tail = '') => ({
    key: `t-${label}`,
    html: () => `<tr class="tot"><td colspan="7" class="r">${esc(label)}</td><td class="n">${esc(rp(a))}</td><td class="n">${esc(rp(b))}</td><td class="n">${esc(signed(b - a))}</td><td class="c">${esc(tail)}</td></tr>`,
  });
  rows.push(line('Jumlah', ta.sub, tb.sub), line('PPN', ta.ppn, tb.ppn), line('Total', ta.total, tb.total, pctTxt(share(tb.total - ta.total, ta.total))));
  return {
    lead: `<p>${nameDate(A)} dibandingkan dengan ${nameDate(B)}</p>`,
    cols,
    rows,
    foot: foot('Baris berwarna adalah pekerjaan yang berubah. Pekerjaan dicocokkan menurut baris RAB yang sama; pekerjaan yang dihapus lalu ditambah ulang dianggap pekerjaan baru.'),
  };
}

/** Every row of table parts drawn in one table (the printed form). */
export const fullTable = (p, cls) => tbl(p.cols, p.rows.map((r) => r.html()).join(''), cls);

/** The comparison section. */
export function revcBody(rc) {
  const p = revcParts(rc);
  return p ? `${p.lead}${fullTable(p, 'rt-revc')}${p.foot}` : `<p class="mut">${esc(PICK_TWO)}</p>`;
}

export const NO_CONTRACT = 'Belum ada RAB kontrak. Di tab Revisi & CCO, simpan revisi lalu klik “Jadikan kontrak”.';

/** The signatories of the change order. */
export const ccoParties = (set) => [
  ['Penyedia jasa,', set.pdir || set.pj, set.pnm || set.pembuat],
  ['Pengawas / konsultan,', set.pws, ''],
  ['Pejabat Pembuat Komitmen,', set.ppk, ''],
];

/**
 * The change order's table as parts { cols, rows [{ key, html(), text, grp }] } (the rows listed
 * under `cco1` only when they change), or null when no row is listed.
 */
export function ccoParts(c, set) {
  const list = set.cco1 ? c.rows.filter(ccoChanged) : c.rows;
  if (!list.length) return null;
  const cols = [['No', 'c'], ['Uraian pekerjaan'], ['Sat.', 'c'], ['Volume kontrak', 'n'], ['Volume akhir', 'n'], ['Selisih volume', 'n'],
    ['Harga satuan', 'n'], ['Pekerjaan tambah', 'n'], ['Pekerjaan kurang', 'n']];
  const dash = (x) => (x ? rp(x) : '-');
  const byEntry = new Map(list.map((r) => [r.e, r]));
  const rows = [];
  for (const g of grpRows(list.map((r) => r.e))) {
    rows.push({ key: `g${g.no}`, grp: g.no, html: () => tr([[g.no, 'c'], [String(g.g).toUpperCase(), '', 8]], 'grp') });
    for (const { no, e } of g.items) {
      const r = byEntry.get(e);
      const dv = ccoChanged(r) ? `${r.dv > 0 ? '+' : '−'}${fq(Math.abs(r.dv))}` : '0';
      rows.push({
        key: no, grp: g.no, text: `${no} ${e.u} ${e.k}`,
        html: () => tr([[no, 'c'], [r.nw ? `${e.u} (pekerjaan baru)` : e.u], [e.s, 'c'], [fq(r.vk), 'n'], [fq(r.va), 'n'], [dv, 'n'],
          [rps(r.hs), 'n'], [dash(r.tb), 'n'], [dash(r.kr), 'n']], ccoChanged(r) ? 'chg' : ''),
      });
    }
  }
  rows.push({ key: 't-jumlah', html: () => `<tr class="tot"><td colspan="7" class="r">Jumlah</td><td class="n">${esc(rp(c.tb))}</td><td class="n">${esc(rp(c.kr))}</td></tr>` });
  return { cols, rows };
}

/**
 * The change order against the contract revision; `table(parts)` draws the table (every row in
 * print, a long table in the tab).
 */
export function ccoBody({ ctx, est, set }, table = (p) => fullTable(p, 'rt-cco')) {
  const c = ccoData(ctx, est);
  if (!c) return `<p class="mut">${esc(NO_CONTRACT)}</p>`;
  let out = `<p>Dasar kontrak: ${nameDate(c.rev)}. Volume akhir: RAB saat ini (hasil opname/pengukuran lapangan).</p>`;
  const p = ccoParts(c, set);
  out += p ? table(p) : '<p class="mut">Tidak ada perubahan volume.</p>';
  const sh = (x) => pctTxt(share(x, c.kon));
  const dAk = c.ak - c.kon;
  const sum = [
    ['Nilai kontrak awal (sebelum PPN)', rp(c.kon)],
    ['Pekerjaan tambah', `${rp(c.tb)} (${sh(c.tb)})`],
    ['Pekerjaan kurang', `${rp(c.kr)} (${sh(c.kr)})`],
    ['Nilai setelah perubahan (sebelum PPN)', `${rp(c.ak)} (${c.kon && dAk ? (dAk > 0 ? '+' : '−') : ''}${sh(Math.abs(dAk))})`],
    [`PPN ${fq(c.vf * 100)}%`, rp(c.ak * c.vf)],
    ['Nilai kontrak setelah perubahan', `${rp(c.ak * (1 + c.vf))} (kontrak awal ${rp(c.kon * (1 + c.vf))})`],
  ];
  out += `<table class="rt rt-ccos"><tbody>${sum.map(([k, v]) => `<tr><td>${esc(k)}</td><td class="n">${esc(v)}</td></tr>`).join('')}</tbody></table>`;
  out += c.over
    ? `<p class="rwarn">Pekerjaan tambah ${esc(sh(c.tb))} melebihi batas 10% dari harga kontrak awal. Perpres 16/2018 jo. Perpres 12/2021 Pasal 54 ayat (2): penambahan nilai kontrak paling tinggi 10% dari harga yang tercantum dalam perjanjian awal, dan anggarannya harus tersedia.</p>`
    : foot(`Pekerjaan tambah ${sh(c.tb)} dari harga kontrak awal (batas 10%, Perpres 16/2018 jo. Perpres 12/2021 Pasal 54 ayat (2)).`);
  out += foot('Harga satuan pekerjaan tambah/kurang memakai harga satuan kontrak. Pekerjaan baru memakai harga satuan RAB saat ini dan harus disepakati (negosiasi) sebelum dituangkan dalam addendum.');
  return `${out}<p class="s3p">${esc(tglNow(set))}</p>${ttd3(ccoParties(set))}`;
}

registerSection('revc', revcBody);
registerSection('cco', ccoBody);
