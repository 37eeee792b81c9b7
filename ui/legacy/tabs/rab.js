// The RAB tab: the work sections in their order, their items with description, analysis, volume,
// unit price, amount and duration, and the totals.

import { registerTab, tabDef } from './registry.js';
import { S, svc, commit, render } from '../state.js';
import { incomplete, bulat } from '../core/estimate/calc.js';
import { newRowId, ahspOf } from '../core/estimate/record.js';
import { rp, rps, fq, fmtIn, num, isNumText } from '../core/estimate/num.js';
import { terbilang } from '../core/estimate/words.js';
import { rowLabel as labelOfRow } from '../core/estimate/undo-text.js';
import {
  BAGS, addRow, bagCount, delBag, delRow, freeBagNames, moveBag, moveRow, moveRowTo, newBag, shortName,
  copyRows, pasteRows,
  renameBag, setDesc, setDur, setVol, sgJoin,
} from '../core/estimate/sheet.js';
import { openPicker } from '../picker.js';
import { esc } from '../view/esc.js';
import { longTable, table } from '../view/long-table.js';
import { openMenu } from '../view/menu.js';
import { goTab, textOf, estimate } from '../view/page.js';
import { ask, promptText, modal } from '../view/dialogs.js';
import { toast } from '../view/toast.js';

const COLS = 10;

// The sheet's text fields are editable text elements rather than form controls: a sheet of
// hundreds of rows is redrawn on every change, and plain elements are several times cheaper to
// build than inputs. The page turns leaving an edited field into a change event.
const EDIT = 'contenteditable="plaintext-only" role="textbox" spellcheck="false"';

/**
 * Extra toolbar buttons of other views ("Impor dari Excel/CSV", "Ekspor Excel", …):
 * { act, label, run(), on() → shown or not, end: after "Laporan dan cetak", id (optional, the button's id) },
 * in toolbar order.
 */
const tools = [];
export function addRabTool(tool) {
  tools.push(tool);
}

/** The tools' buttons before "Laporan dan cetak", or (`end`) the ones marked to come after it. */
const toolBtns = (end) => tools.filter((t) => !!t.end === end && (!t.on || t.on()))
  .map((t) => `<button type="button"${t.id ? ` id="${esc(t.id)}"` : ''} data-act="tool" data-tool="${esc(t.act)}">${esc(t.label)}</button>`);

function rowHTML(x, bagName, volTab, inc) {
  const { r, a } = x;
  const detail = r.vm === 'r';
  const vol = detail
    ? `<span class="vol ro" role="textbox" aria-readonly="true" tabindex="0" title="Dihitung dari rincian di tab Volume" aria-label="Volume">${esc(fq(r.v))}</span>`
    : `<span class="vol" ${EDIT} inputmode="decimal" data-act="v" data-col="v" title="Isi volume langsung (koma untuk desimal)" aria-label="Volume">${esc(fmtIn(r.v))}</span>`;
  const rinci = volTab
    ? `<button type="button" class="sm" data-act="rinci" title="Buka di tab Volume">${detail ? `Rincian (${(r.bv || []).length})` : 'Rincian'}</button>`
    : '';
  const sug = svc.suggestDur ? svc.suggestDur(S.ctx, x.i) : 0;
  const durHint = r.d > 0 ? 'manual' : (sug > 0 ? `saran ${sug} hari` : '');
  return `<tr class="it" data-i="${x.i}">
<td class="num no" data-lt-sel title="Pilih baris (Shift/Ctrl untuk beberapa)">${x.k}</td>
<td class="uc"><div class="ru" ${EDIT} aria-multiline="true" data-act="u" data-col="u" aria-label="Uraian pekerjaan">${esc(x.u)}</div></td>
<td><button type="button" class="code" data-act="pick"${a ? ` title="${esc(a.n)}"` : ''}>${a ? esc(a.k) : 'Pilih'}<small>Ganti</small></button></td>
<td>${a ? esc(a.s) : '-'}</td>
<td class="vc">${vol}${rinci}</td>
<td class="num">${a && inc(a) ? '<span class="warn" title="Ada komponen yang belum diberi harga">!</span>' : ''}${rps(x.hs)}</td>
<td class="num">${rp(x.j)}</td>
<td><span class="dur" ${EDIT} inputmode="numeric" data-act="d" data-col="d"${sug > 0 ? ` data-ph="${sug}"` : ''} title="Kosongkan untuk memakai saran" aria-label="Durasi (hari)">${r.d > 0 ? r.d : ''}</span>${durHint ? `<div class="hint">${durHint}</div>` : ''}</td>
<td class="mv"><button type="button" class="bsel" data-act="mv" title="Pindah ke kelompok lain">${bagName(r.b)}</button><button type="button" data-act="up" aria-label="Naikkan">↑</button><button type="button" data-act="dn" aria-label="Turunkan">↓</button></td>
<td><button type="button" class="x" data-act="del" aria-label="Hapus item">×</button></td>
</tr>`;
}

function sectionHead(b, bi, last, g, n) {
  return `<tr class="sec" data-bi="${bi}">
<td class="num">${g ? g.no : '–'}</td>
<td colspan="3" class="uc"><input class="sn" data-act="bn" list="rab-bags" value="${esc(b.n)}" aria-label="Nama pekerjaan">
<div class="sec-acts"><button type="button" data-act="add-item">+ Tambah item pekerjaan</button>
<button type="button" data-act="bup" aria-label="Naikkan bagian"${bi === 0 ? ' disabled' : ''}>↑</button>
<button type="button" data-act="bdn" aria-label="Turunkan bagian"${last ? ' disabled' : ''}>↓</button>
<button type="button" class="x" data-act="bdel" aria-label="Hapus bagian">×</button></div></td>
<td colspan="3">${n} pekerjaan · ${rp(g ? g.sum : 0)}</td>
<td colspan="3"></td>
</tr>`;
}

/**
 * The sheet's lines for the long table: per section its header, its rows with sub-headings (or
 * the empty-section line) and its subtotal. Only the lines on screen are turned into markup.
 */
function sheetRows(rec, c, bagName, volTab, inc) {
  const out = [];
  const bag = rec.bag || [];
  bag.forEach((b, bi) => {
    const pos = c.rk[bi];
    const g = pos === undefined ? null : c.gs[pos];
    const rows = g ? g.rows : [];
    out.push({ key: `s:${b.id}`, kind: 'sec', grp: b.id, html: () => sectionHead(b, bi, bi === bag.length - 1, g, rows.length) });
    if (!rows.length) {
      out.push({ key: `e:${b.id}`, kind: 'empty', grp: b.id, html: () => `<tr class="empty"><td></td><td colspan="${COLS - 1}">Belum ada item di pekerjaan ini. Klik “+ Tambah item pekerjaan”.</td></tr>` });
      return;
    }
    sgJoin(rows, (x) => {
      out.push({
        key: `r:${x.r.id}`,
        kind: 'it',
        grp: b.id,
        text: `${x.k} ${x.u} ${x.a ? `${x.a.k} ${x.a.n}` : ''}`,
        cols: x.r.vm === 'r' ? ['u', 'd'] : ['u', 'v', 'd'],
        html: () => rowHTML(x, bagName, volTab, inc),
      });
      return '';
    }, (sg, x) => {
      out.push({ key: `g:${x.r.id}`, kind: 'sgh', grp: b.id, html: () => `<tr class="sgh"><td></td><td colspan="${COLS - 1}">${esc(sg)}</td></tr>` });
      return '';
    });
    out.push({ key: `t:${b.id}`, kind: 'sub', grp: b.id, html: () => `<tr class="sub"><td></td><td colspan="5" class="uc">Subjumlah ${esc(b.n)}</td><td class="num">${rp(g.sum)}</td><td colspan="3"></td></tr>` });
  });
  return out;
}

const HEAD = `<colgroup><col class="c-no"><col class="c-u"><col class="c-k"><col class="c-s"><col class="c-v"><col class="c-h"><col class="c-j"><col class="c-d"><col class="c-g"><col class="c-x"></colgroup>
<thead><tr><th>No</th><th class="uc">Uraian pekerjaan</th><th>Kode AHSP</th><th>Sat.</th><th>Volume</th><th>Harga satuan</th><th>Jumlah</th><th title="Kosongkan untuk memakai saran">Durasi (hari)</th><th>Kelompok / urutan</th><th><span class="sr">Hapus</span></th></tr></thead>`;

/** The RAB tab's content. */
export function viewRab() {
  const rec = S.rec;
  const c = estimate();
  const bag = rec.bag || [];
  const names = new Map(bag.map((b) => [b.id, esc(b.n)]));
  const bagName = (id) => names.get(id) || '';
  const incs = new Map();
  const inc = (a) => {
    if (!incs.has(a)) incs.set(a, incomplete(S.ctx, a));
    return incs.get(a);
  };
  const volTab = !!tabDef('vol');
  const bar = [
    '<button type="button" class="pri" id="addb" data-act="add-bag">Tambah pekerjaan</button>',
    ...toolBtns(false),
    tabDef('lap') ? '<button type="button" data-act="go-lap">Laporan dan cetak</button>' : '',
    ...toolBtns(true),
  ].join('');
  const ppn = num(rec.set && rec.set.ppn);
  const rounded = bulat(c.total);
  const plan = svc.plan ? svc.plan(S.ctx) : null;
  return `<div class="tbar">${bar}</div>
<datalist id="rab-bags">${BAGS.map((n) => `<option value="${esc(n)}"></option>`).join('')}</datalist>
${longTable({
    id: 'rab',
    cols: COLS,
    cls: 'rab',
    wrap: 'xsw',
    head: HEAD,
    rows: sheetRows(rec, c, bagName, volTab, inc),
    filter: { label: 'Saring item RAB', placeholder: 'Saring item: uraian, kode, atau nomor' },
    count: (n, all) => `${n} dari ${all} item`,
    empty: `<tr class="empty"><td></td><td colspan="${COLS - 1}">Tidak ada item yang cocok dengan saringan.</td></tr>`,
  })}
<div class="tot" aria-label="Total RAB">
<div><span>Jumlah</span><b class="t-sub">${rp(c.sub)}</b></div>
<div><span>PPN ${esc(fq(ppn))}%</span><b class="t-ppn">${rp(c.ppn)}</b></div>
<div class="big"><span>Total RAB</span><b class="t-total">${rp(c.total)}</b></div>
<div><span>Dibulatkan</span><b class="t-round">${rp(rounded)}</b></div>
<span class="words">${esc(terbilang(rounded))}</span>
${plan ? `<div><span>Durasi total</span><b>${plan.T} hari kerja (± ${plan.kal} hari kalender)</b></div>` : ''}
</div>`;
}

/** Refuses typed text: says why and puts the stored value back in the cell. */
function refuse(el, msg, old) {
  toast(msg);
  el.textContent = old;
  el.dataset.orig = old;
}

function rowOf(el) {
  const tr = el.closest('tr[data-i]');
  return tr ? Number(tr.dataset.i) : -1;
}

function bagIdx(el) {
  const tr = el.closest('tr[data-bi]');
  return tr ? Number(tr.dataset.bi) : -1;
}

function done(closeCards) {
  if (closeCards) S.ui.open.clear();
  commit();
  render();
}

async function addSection() {
  const name = await promptText('Nama pekerjaan (kelompok), mis. Pekerjaan Persiapan', freeBagNames(S.rec));
  if (!name) return;
  newBag(S.rec, name);
  done(false);
}

function addItem(bi) {
  const rec = S.rec;
  if (!(rec.ahsp || []).length) {
    toast('Impor AHSP dulu di tab AHSP.');
    return;
  }
  const b = rec.bag[bi];
  if (!b) return;
  openPicker((code) => {
    const row = addRow(rec, { id: newRowId(S.ctx), a: code, b: b.id, v: 1 });
    const a = ahspOf(S.ctx, code);
    const name = a ? shortName(a.n) : '';
    if (name && name !== a.n) row.u = name;
    S.ui.open = new Set([row.id]);
    done(false);
    // The next thing to type is the new item's volume.
    const t = table('rab');
    if (t) t.focusCell(`r:${row.id}`, 'v');
  });
}

const rowLabel = (row) => labelOfRow(S.ctx, row);

/**
 * Runs a change of the sheet that can be taken back: the sections and rows are kept as they were,
 * and the notice `msg` offers "Urungkan", which puts them back and says what it undid.
 */
function undoable(msg, what, change) {
  const rec = S.rec;
  const before = JSON.stringify({ rab: rec.rab, bag: rec.bag });
  change();
  done(true);
  toast(msg, {
    label: 'Urungkan',
    run: () => {
      if (S.rec !== rec) return;
      const old = JSON.parse(before);
      rec.rab = old.rab;
      rec.bag = old.bag;
      done(true);
      toast(`Diurungkan: ${what}.`);
    },
  });
}

function deleteRows(rows) {
  if (!rows.length) return;
  const what = rows.length === 1 ? `hapus item ${rowLabel(rows[0])}` : `hapus ${rows.length} item`;
  undoable(rows.length === 1 ? `Item ${rowLabel(rows[0])} dihapus.` : `${rows.length} item dihapus.`, what, () => {
    for (const r of rows) {
      const i = S.rec.rab.indexOf(r);
      if (i >= 0) delRow(S.rec, i);
    }
  });
}

/** Rows copied with "Salin baris" (kept while the page lives, also across sections). */
let clip = [];

/** The rows an action applies to: the selected ones when the row is among them, else the row. */
function rowsFor(i) {
  const rab = S.rec.rab;
  const t = table('rab');
  const sel = t ? t.selected().filter((k) => k.startsWith('r:')).map((k) => k.slice(2)) : [];
  const row = rab[i];
  if (row && sel.includes(row.id)) return rab.filter((r) => sel.includes(r.id));
  return row ? [row] : [];
}

function copy(rows) {
  if (!rows.length) return;
  clip = copyRows(rows);
  toast(rows.length === 1 ? `Item ${rowLabel(rows[0])} disalin. Tempel dengan Ctrl+V atau klik kanan › Tempel.` : `${rows.length} item disalin.`);
}

function paste(at, b) {
  if (!clip.length) {
    toast('Belum ada item yang disalin. Pilih baris lalu Ctrl+C atau klik kanan › Salin baris.');
    return;
  }
  const n = clip.length;
  let rows = [];
  undoable(`${n} item ditempel.`, `tempel ${n} item`, () => {
    rows = pasteRows(S.rec, clip, at, b, () => newRowId(S.ctx));
  });
  const t = table('rab');
  if (t) t.select(rows.map((r) => `r:${r.id}`));
}

function duplicate(rows) {
  if (!rows.length) return;
  const copies = copyRows(rows);
  const at = S.rec.rab.indexOf(rows[rows.length - 1]);
  let made = [];
  undoable(`${rows.length} item diduplikat.`, `duplikat ${rows.length} item`, () => {
    made = pasteRows(S.rec, copies, at, rows[0].b, () => newRowId(S.ctx));
  });
  const t = table('rab');
  if (t) t.select(made.map((r) => `r:${r.id}`));
}

/** The sheet's own context menu on an item row. */
function rowMenu(e) {
  const tr = e.target.closest && e.target.closest('tr.it[data-i]');
  if (!tr || S.tab !== 'rab') return;
  e.preventDefault();
  const i = Number(tr.dataset.i);
  const t = table('rab');
  const row = S.rec.rab[i];
  if (t && row && !t.selected().includes(`r:${row.id}`)) t.select([`r:${row.id}`]);
  const rows = rowsFor(i);
  const n = rows.length;
  // Inside the desktop program a row that came from the model leads back to its model group.
  const host = globalThis.TarumesaHost;
  const ifk = n === 1 && rows[0].ifk && host && typeof host.canShowInModel === 'function' && host.canShowInModel() ? rows[0].ifk : '';
  openMenu(e, `Item ${n === 1 ? rowLabel(rows[0]) : `(${n})`}`, [
    ...(ifk ? [{ label: 'Tunjukkan di model 3D', run: () => host.showInModel(ifk) }] : []),
    { label: n === 1 ? 'Salin baris' : `Salin ${n} baris`, key: 'Ctrl+C', run: () => copy(rows) },
    { label: clip.length > 1 ? `Tempel ${clip.length} baris di bawah` : 'Tempel di bawah', key: 'Ctrl+V', off: !clip.length, run: () => paste(S.rec.rab.indexOf(rows[rows.length - 1]), rows[0].b) },
    { label: n === 1 ? 'Duplikat baris' : `Duplikat ${n} baris`, key: 'Ctrl+D', run: () => duplicate(rows) },
    { label: 'Pindah ke kelompok lain…', run: () => chooseSection(S.rec.rab.indexOf(rows[0])) },
    { label: n === 1 ? 'Hapus baris' : `Hapus ${n} baris`, key: 'Delete', run: () => deleteRows(rows) },
  ]);
}

// Keys on a row that is not being typed into: Ctrl+C, Ctrl+V, Ctrl+D, Delete.
function rowKeys(e) {
  if (S.tab !== 'rab') return;
  const el = e.target;
  if (!el || !el.closest || el.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(el.tagName)) return;
  const t = table('rab');
  const tr = el.closest('tr.it[data-i]');
  const sel = t ? t.selected() : [];
  if (!tr && !sel.length) return;
  const rab = S.rec.rab;
  const i = tr ? Number(tr.dataset.i) : rab.findIndex((r) => sel.includes(`r:${r.id}`));
  if (i < 0) return;
  const rows = rowsFor(i);
  const k = e.key.toLowerCase();
  const ctrl = e.ctrlKey || e.metaKey;
  let run = null;
  if (ctrl && k === 'c') run = () => copy(rows);
  else if (ctrl && k === 'v') run = () => paste(rab.indexOf(rows[rows.length - 1]), rows[0].b);
  else if (ctrl && k === 'd') run = () => duplicate(rows);
  else if (!ctrl && (e.key === 'Delete') && sel.length) run = () => deleteRows(rows);
  if (!run) return;
  e.preventDefault();
  e.stopPropagation();
  run();
}

let menuBound = false;
function bindRowMenu() {
  if (menuBound) return;
  menuBound = true;
  document.addEventListener('contextmenu', rowMenu);
  document.addEventListener('keydown', rowKeys);
}

/** The section choice of a row: a small dialog listing the sections. */
function chooseSection(i) {
  const rec = S.rec;
  const row = rec.rab[i];
  if (!row) return;
  const { box, close } = modal({
    role: 'dialog',
    label: 'Pindah ke kelompok',
    cls: 'mdl-bags',
    escape: true,
    backdrop: true,
    html: `<p><b>Pindah ke kelompok</b></p><div class="bag-list">${rec.bag.map((b) => `<button type="button" data-b="${esc(b.id)}"${b.id === row.b ? ' aria-current="true" class="cur"' : ''}>${esc(b.n)}</button>`).join('')}</div>
      <div class="mdl-btns"><button type="button" data-close="1">Batal</button></div>`,
  });
  box.addEventListener('click', (e) => {
    const b = e.target.closest('button');
    if (!b) return;
    close();
    if (b.dataset.b && b.dataset.b !== row.b) {
      moveRowTo(rec, rec.rab.indexOf(row), b.dataset.b);
      done(true);
    }
  });
  (box.querySelector('button.cur') || box.querySelector('button')).focus();
}

async function deleteSection(bi) {
  const rec = S.rec;
  const b = rec.bag[bi];
  if (!b) return;
  const n = bagCount(rec, b.id);
  if (n && !(await ask(`Hapus bagian “${b.n}” beserta ${n} pekerjaan di dalamnya?`, 'Hapus', { danger: true }))) return;
  delBag(rec, rec.bag.indexOf(b));
  done(true);
}

registerTab({
  id: 'rab',
  view: viewRab,
  after: bindRowMenu,
  on: {
    click: {
      'add-bag': () => addSection(),
      'add-item': (el) => addItem(bagIdx(el)),
      'go-lap': () => goTab('lap'),
      tool: (el) => {
        const t = tools.find((x) => x.act === el.dataset.tool);
        if (t) t.run();
      },
      pick: (el) => {
        const row = S.rec.rab[rowOf(el)];
        if (!row) return;
        openPicker((code) => {
          row.a = code;
          done(false);
        }, { replacing: `${row.a ? `${row.a} · ` : ''}${rowLabel(row)}` });
      },
      mv: (el) => chooseSection(rowOf(el)),
      up: (el) => { if (moveRow(S.rec, rowOf(el), -1)) done(true); },
      dn: (el) => { if (moveRow(S.rec, rowOf(el), 1)) done(true); },
      del: (el) => {
        const row = S.rec.rab[rowOf(el)];
        if (row) deleteRows([row]);
      },
      rinci: (el) => {
        const row = S.rec.rab[rowOf(el)];
        if (!row) return;
        S.ui.open = new Set([row.id]);
        S.ui.focus = row.id;
        goTab('vol');
      },
      bup: (el) => { if (moveBag(S.rec, bagIdx(el), -1)) done(true); },
      bdn: (el) => { if (moveBag(S.rec, bagIdx(el), 1)) done(true); },
      bdel: (el) => deleteSection(bagIdx(el)),
    },
    change: {
      u: (el) => {
        const row = S.rec.rab[rowOf(el)];
        if (!row) return;
        setDesc(row, textOf(el));
        done(false);
      },
      v: (el) => {
        const row = S.rec.rab[rowOf(el)];
        if (!row) return;
        const text = textOf(el).trim();
        if (text && !isNumText(text)) {
          refuse(el, `“${text}” bukan angka. Isi volume dengan angka, mis. 12,5.`, fmtIn(row.v));
          return;
        }
        setVol(row, text);
        done(false);
      },
      d: (el) => {
        const row = S.rec.rab[rowOf(el)];
        if (!row) return;
        const text = textOf(el).trim();
        if (text && !isNumText(text)) {
          refuse(el, `“${text}” bukan angka. Isi durasi dalam hari, mis. 7, atau kosongkan untuk memakai saran.`, row.d > 0 ? String(row.d) : '');
          return;
        }
        setDur(row, text);
        done(false);
      },
      bn: (el) => {
        if (renameBag(S.rec, bagIdx(el), el.value)) done(false);
        else render();
      },
    },
  },
});
