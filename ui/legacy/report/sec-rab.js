// Report sections of the estimate itself: the recapitulation, the RAB and the volume back-up.

import { esc } from '../view/esc.js';
import { rp, rps, fq, num, numID } from '../core/estimate/num.js';
import { bulat } from '../core/estimate/calc.js';
import { terbilang } from '../core/estimate/words.js';
import { sgJoin } from '../core/estimate/sheet.js';
import { bvLine, isDetail } from '../core/volume/volume.js';
import { noteLines, signPlace, signName } from '../core/report/report.js';
import { valState } from '../core/report/gate.js';
import { unpriced, unpricedNote, UNPRICED_MARK } from '../core/report/unpriced.js';
import { registerSection } from './registry.js';
import { tbl, tr, foot } from './table.js';

const pct = (x) => String(num(x)).replace('.', ',');

/**
 * "Jumlah", "PPN {p}%", "Total" lines, label over `span` columns and the amount after, its cell
 * marked with the given marks for the read-back.
 */
function totals(est, set, span, marks, more = []) {
  const lines = [['Jumlah', est.sub], [`PPN ${pct(set.ppn)}%`, est.ppn], ['Total', est.total], ...more];
  return lines.map(([t, v], i) => tr([[t, 'r', span], [rp(v), 'n', 0, marks[i]]], 'tot')).join('');
}

function notesBlock(set) {
  if (set.rcm === 'tidak') return '';
  const notes = noteLines(set.rcat);
  const list = notes.length
    ? `<ol>${notes.map((n) => `<li>${esc(n)}</li>`).join('')}</ol>`
    : '<div class="fill"></div><div class="fill"></div><div class="fill"></div>';
  return `<div class="rnote nobr"><b>Catatan:</b>${list}</div>`;
}

function signBlock(set) {
  const st = valState();
  const pos = String(set.jab ?? '').trim();
  const stamp = st && st.k === 0 && st.code
    ? `<p class="stamp">Lolos pemeriksaan otomatis Tarumesa (input, integrasi, final) · kode verifikasi ${esc(st.code)}</p>`
    : '';
  return `<div class="sign nobr"><p>${esc(signPlace(set))}</p><p>Disusun oleh,</p><p>${esc(set.pembuat || '')}</p>
    <div class="sgap"></div><p class="sname">${set.pj && String(set.pj).trim() ? `<b><u>${esc(signName(set))}</u></b>` : esc(signName(set))}</p>${pos ? `<p>${esc(pos)}</p>` : ''}${stamp}</div>`;
}

/** The warning printed under a table while prices are missing; "" when all is priced. */
const openNote = (u) => {
  const t = unpricedNote(u);
  return t ? `<p class="rwarn nobr">${esc(t)}</p>` : '';
};

export function rekapBody({ ctx, est, set }) {
  const rows = est.gs.map((g) => tr([[g.no, 'c'], [g.n], [rp(g.sum), 'n', 0, 'g' + g.id]])).join('');
  const rounded = bulat(est.total);
  const table = tbl([['No', 'c'], ['Uraian pekerjaan'], ['Jumlah harga', 'n']], rows + totals(est, set, 2, ['sub', 'ppn', 'tot'], [['Dibulatkan', rounded]]), 'rt-rek');
  return `${table}${openNote(unpriced(ctx, est))}<p class="terb nobr"><b>Terbilang:</b> <i>${esc(terbilang(rounded))}</i></p>${notesBlock(set)}${signBlock(set)}`;
}

export function rabBody({ ctx, est, set }) {
  const u = unpriced(ctx, est);
  let body = '';
  for (const g of est.gs) {
    body += tr([[g.no, 'c'], [g.n.toUpperCase(), '', 6]], 'grp');
    body += sgJoin(g.rows, (o) => {
      const open = u.rows.has(o.i);
      return tr([
        [o.no, 'c'], [open ? `${o.u} [${UNPRICED_MARK}]` : o.u], [o.r.a || '-', 'c'], [o.a?.s ?? '', 'c'], [fq(o.r.v), 'n'], [rps(o.hs), 'n'], [rp(o.j), 'n', 0, 'j' + o.r.id],
      ], open ? 'unp' : '');
    }, (sg) => tr([['', ''], [sg, 'sg', 6]], 'sgh'));
    body += tr([[`Subjumlah ${g.n}`, 'r', 6], [rp(g.sum), 'n', 0, 's' + g.id]], 'sub');
  }
  body += totals(est, set, 6, ['rsub', '', 'rtot']);
  return tbl([['No', 'c'], ['Uraian pekerjaan'], ['Kode AHSP', 'c'], ['Sat.', 'c'], ['Volume', 'n'], ['Harga satuan', 'n'], ['Jumlah', 'n']], body, 'rt-rab') + openNote(u);
}

const FACTORS = ['n', 'p', 'l', 't'];
const filled = (s) => s != null && String(s).trim() !== '';

function volLines(o) {
  const r = o.r;
  const unit = o.a?.s ?? '';
  if (isDetail(r) && Array.isArray(r.bv) && r.bv.length) {
    let out = '';
    for (const line of r.bv) {
      const d = `${line.k ? '(−) ' : ''}${filled(line.d) ? line.d : '-'}`;
      const v = bvLine(line);
      const shown = `${line.k ? '−' : ''}${fq(Math.abs(v))}`;
      const cells = filled(line.v)
        ? [['volume langsung', 'c', 4]]
        : FACTORS.map((f) => [filled(line[f]) ? fq(numID(String(line[f]).trim())) : '', 'n']);
      out += tr([['', ''], [d], ...cells, [shown, 'n'], [unit, 'c']]);
    }
    return out + tr([['', ''], ['Total volume', 'r', 5], [fq(r.v), 'n'], [unit, 'c']], 'sub');
  }
  const label = `Volume langsung${filled(r.vs) ? ` – ${r.vs}` : ''}`;
  return tr([['', ''], [label, '', 5], [fq(r.v), 'n'], [unit, 'c']]);
}

export function volBody({ est }) {
  let body = '';
  for (const g of est.gs) {
    body += tr([[g.no, 'c'], [g.n.toUpperCase(), '', 7]], 'grp');
    for (const o of g.rows) {
      body += `<tr class="vrow"><td class="c">${esc(o.no)}</td><td colspan="7"><b>${esc(o.u)}</b> (${esc(o.r.a || '-')})</td></tr>`;
      body += volLines(o);
    }
  }
  return tbl([['No', 'c'], ['Uraian / keterangan'], ['Jumlah', 'n'], ['Panjang', 'n'], ['Lebar', 'n'], ['Tinggi/ tebal', 'n'], ['Volume', 'n'], ['Sat.', 'c']], body, 'rt-vol')
    + foot('Volume tiap baris = Jumlah × Panjang × Lebar × Tinggi/tebal (kolom kosong tidak dikalikan), kecuali baris volume langsung. Tanda (−) berarti pengurang.');
}

registerSection('rekap', rekapBody);
registerSection('rab', rabBody);
registerSection('vol', volBody);
