// The tab "AHSP": all analyses (database and the user's own) by scope, search and division, each
// with its cost build-up; the toolbar for the user's own analyses, the CSV import and its template.

import { registerTab } from './registry.js';
import { S, svc, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { longTable } from '../view/long-table.js';
import { toast } from '../view/toast.js';
import { readFile } from '../view/files.js';
import { parseCSV } from '../core/import/text.js';
import { download } from '../export/download.js';
import { openAhspEditor } from '../view/forms/ahsp-editor.js';
import { num, rps, fq, fcoef } from '../core/estimate/num.js';
import { priceParts, compAmt } from '../core/estimate/calc.js';
import { hsdOf, buildHM } from '../core/estimate/record.js';
import { search } from '../core/estimate/search.js';
import { divs, dbAnalysisOf } from '../core/estimate/db.js';
import { dbLabels } from '../core/refdata/labels.js';
import { G } from '../core/glossary.js';
import {
  delUserAhsp, parseAhspCsv, applyAhspImport, importNotice, AHSP_CSV_NAME, AHSP_CSV_TEMPLATE,
} from '../core/estimate/user-ahsp.js';

const ui = () => S.ui;

/** Codes used by RAB rows. */
function usedCodes() {
  return new Set((S.rec.rab || []).map((r) => r.a));
}

/** The scope in force: the chosen one, else "used" when the RAB uses any analysis, else "all". */
function scopeOf(used) {
  const s = ui().ahspScope;
  if (s === 'used' || s === 'all' || s === 'user') return s;
  return S.rec.ahsp.some((a) => used.has(a.k)) ? 'used' : 'all';
}

function inScope(scope, used) {
  if (scope === 'user') return (a) => !!a.u;
  if (scope === 'used') return (a) => used.has(a.k);
  return () => true;
}

function marks(a) {
  if (!a.u && !a.b && !a.r) return '';
  const t = dbLabels(S.ctx.db.src, S.ctx.db.v).marks;
  let m = '';
  if (a.u) m += ` <span class="mk mk-u" title="${esc(t.u)}">[Manual]</span>`;
  if (a.b) m += ` <span class="mk mk-b" title="${esc(t.b)}">[Baru]</span>`;
  if (a.r) m += ` <span class="mk mk-r" title="${esc(t.r)}">[Rekonstruksi]</span>`;
  return m;
}

function compRows(a, i) {
  return (a.c || []).map((c, j) => {
    const h = hsdOf(S.ctx, c.k);
    const name = c.n || (h && h.n) || '';
    const label = h ? esc(name) : `${name ? esc(name) + ' ' : ''}<i>tidak ditemukan</i>`;
    const price = h ? Number(h.h) || 0 : 0;
    const q = Number(c.q) || 0;
    const coef = a.u
      ? `<input type="text" inputmode="decimal" class="num coef" data-act="ahsp-coef" data-i="${i}" data-j="${j}" value="${esc(fcoef(q))}" aria-label="Koefisien ${esc(c.k)}">`
      : `<input type="text" class="num coef" value="${esc(fcoef(q))}" readonly tabindex="-1" aria-label="Koefisien ${esc(c.k)}">`;
    return `<tr><td>${esc(c.k)}</td><td>${label}</td><td>${esc(h ? h.s : '')}</td><td>${coef}</td>
      <td class="r">${rps(price)}</td><td class="r">${rps(compAmt(q, price))}</td></tr>`;
  }).join('');
}

function block(a, i) {
  const oh = num(S.rec.set?.oh);
  const p = priceParts(S.ctx, a);
  const where = a.g || a.d || '';
  const acts = a.u
    ? `<button type="button" data-act="ahsp-edit" data-i="${i}">Edit AHSP</button>
       <button type="button" class="danger" data-act="ahsp-del" data-i="${i}">Hapus AHSP ini</button>`
    : `<button type="button" data-act="ahsp-copy" data-i="${i}">Salin jadi AHSP manual</button>`;
  return `<tr class="ab-row"><td><details class="ab" data-k="${esc(a.k)}"${opened.has(a.k) ? ' open' : ''}><summary>
      <span class="ab-h"><b>${esc(a.k)}</b> ${esc(a.n)} <span class="ab-s">(per ${esc(a.s)})</span>${marks(a)}</span>
      <span class="ab-p">${rps(p.hs)}</span>
      ${where ? `<span class="ab-g">${esc(where)}</span>` : ''}</summary>
    <div class="xsw"><table class="tb-ahsp"><thead><tr><th>Kode</th><th>Komponen</th><th>Sat.</th><th>Koefisien</th><th>Harga</th><th>Jumlah</th></tr></thead>
    <tbody>${compRows(a, i)}</tbody>
    <tfoot><tr><td colspan="5">Jumlah komponen</td><td class="r">${rps(p.D)}</td></tr>
    <tr><td colspan="5">${esc(G.buk)} ${esc(fq(oh))}%</td><td class="r">${rps(p.E)}</td></tr>
    ${p.F !== p.hs ? `<tr><td colspan="5">Jumlah + ${esc(G.buk)}</td><td class="r">${rps(p.F)}</td></tr>` : ''}
    <tr class="em"><td colspan="5"><b>Harga satuan pekerjaan</b></td><td class="r"><b>${rps(p.hs)}</b></td></tr></tfoot></table></div>
    <div class="ab-a">${acts}</div></details></td></tr>`;
}

/** The tab's content. */
export function viewAhsp() {
  const rec = S.rec;
  const used = usedCodes();
  const scope = scopeOf(used);
  const n = {
    used: rec.ahsp.filter((a) => used.has(a.k)).length,
    all: rec.ahsp.length,
    user: rec.ahsp.filter((a) => a.u).length,
  };
  const q = ui().ahspQ || '';
  const div = ui().ahspDiv || '';
  const keep = inScope(scope, used);
  const found = search(S.ctx, q, div).filter(keep);
  const pos = new Map(rec.ahsp.map((a, i) => [a, i]));
  const scopeBtn = (id, label) =>
    `<button type="button" class="sc${scope === id ? ' on' : ''}" aria-pressed="${scope === id}" data-act="ahsp-scope" data-s="${id}">${esc(label)} (${n[id]})</button>`;
  const head = `${found.length} dari ${n[scope]} AHSP. Format CSV: kode_ahsp, uraian, satuan, kode_komponen, koefisien, divisi (opsional). Satu baris per komponen. Kode komponen harus ada di tab Harga dasar.`;
  let list = longTable({
    id: 'ahsp',
    cols: 1,
    cls: 'ab-tb',
    rows: found.map((a) => ({ key: a.k, kind: opened.has(a.k) ? 'open' : '', html: () => block(a, pos.get(a)) })),
  });
  if (!found.length) {
    list = `<p class="empty">${scope === 'user'
      ? 'Belum ada AHSP manual. Klik “Buat AHSP manual”, atau buka item AHSP lalu “Salin jadi AHSP manual”.'
      : 'Tidak ada AHSP yang cocok.'}</p>`;
  }
  return `<section class="ahsp-tab">
    <div class="bar">
      <button type="button" class="pri" data-act="ahsp-new">Buat AHSP manual</button>
      <label class="btn file">Impor AHSP (CSV)<input type="file" accept=".csv,.txt" data-act="ahsp-imp" hidden></label>
      <button type="button" data-act="ahsp-tpl">Unduh templat CSV</button>
    </div>
    <div class="bar" role="group" aria-label="Cakupan">${scopeBtn('used', 'Terpakai di RAB')}${scopeBtn('all', 'Semua database')}${scopeBtn('user', 'AHSP manual')}</div>
    <div class="bar">
      <input type="search" id="ahsp-q" data-act="ahsp-q" data-find placeholder="Cari di database AHSP" aria-label="Cari di database AHSP" value="${esc(q)}">
      <select data-act="ahsp-div" aria-label="Divisi"><option value="">Semua divisi</option>${divs(S.ctx).map((d) =>
        `<option value="${esc(d)}"${d === div ? ' selected' : ''}>${esc(d)}</option>`).join('')}</select>
    </div>
    <p class="note" id="ahsp-info">${esc(head)}</p>
    <div class="ab-list">${list}</div>
  </section>`;
}

function at(el) {
  return S.rec.ahsp[Number(el.dataset.i)];
}

/** Codes of the analyses whose blocks are open; they stay open through redraws and scrolling. */
const opened = new Set();

document.addEventListener('toggle', (e) => {
  const d = e.target;
  if (!(d instanceof HTMLDetailsElement) || !d.classList.contains('ab')) return;
  if (d.open) opened.add(d.dataset.k);
  else opened.delete(d.dataset.k);
}, true);

function toUserScope() {
  ui().ahspScope = 'user';
  commit();
  render();
}

function importFile(input) {
  const file = input.files && input.files[0];
  input.value = '';
  if (!file) return;
  readFile(file, (text) => {
    const { list, missing } = parseAhspCsv(parseCSV(text), S.rec.hsd);
    applyAhspImport(S.rec, list);
    buildHM(S.ctx);
    commit();
    render();
    toast(importNotice(list.length, missing));
  });
}

// The picker's "+ AHSP manual" opens the editor for a new analysis.
svc.newAhsp = (cb) => openAhspEditor(null, cb);

registerTab({
  id: 'ahsp',
  view: viewAhsp,
  on: {
    click: {
      'ahsp-new': () => openAhspEditor(null, toUserScope),
      'ahsp-copy': (el) => openAhspEditor(at(el), toUserScope),
      'ahsp-edit': (el) => openAhspEditor(at(el)),
      'ahsp-del': (el) => {
        const a = at(el);
        if (!a) return;
        delUserAhsp(S.rec, a.k, dbAnalysisOf(S.ctx, a.k));
        buildHM(S.ctx);
        commit();
        render();
      },
      'ahsp-scope': (el) => {
        ui().ahspScope = el.dataset.s;
        render();
      },
      'ahsp-tpl': () => download(AHSP_CSV_NAME, AHSP_CSV_TEMPLATE, 'text/csv;charset=utf-8'),
    },
    input: {
      'ahsp-q': (el) => {
        ui().ahspQ = el.value;
        render();
        const box = document.getElementById('ahsp-q');
        if (box) {
          box.focus();
          const end = box.value.length;
          box.setSelectionRange(end, end);
        }
      },
    },
    change: {
      'ahsp-div': (el) => {
        ui().ahspDiv = el.value;
        render();
      },
      'ahsp-coef': (el) => {
        const a = at(el);
        const c = a && a.u && a.c[Number(el.dataset.j)];
        if (!c) return;
        c.q = num(el.value);
        commit();
        render();
      },
      'ahsp-imp': (el) => importFile(el),
    },
  },
});
