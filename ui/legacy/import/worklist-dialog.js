// "Impor daftar pekerjaan dari tabel Excel / CSV": a work list from a spreadsheet becomes RAB rows
// after the user has checked the columns, the groups and the analysis of every item.

import { S, svc, commit } from '../state.js';
import { goTab } from '../view/page.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { longTable, mountTables } from '../view/long-table.js';
import { openPicker } from '../picker.js';
import { fq } from '../core/estimate/num.js';
import { unz } from '../core/volume/volume-guides.js';
import { tk2 } from '../core/import/words.js';
import {
  headerGuess, colChoices, colGuess, WL_COLS, readWorkList, wlStatus, applyWorkList, wlNotice, THRESHOLDS,
  DEFAULT_THRESHOLD,
} from '../core/import/worklist.js';
import { importDialog, options } from './dialog.js';
import { loadTplItems, wordIndex } from './word-index.js';

export const VERSION_LABEL = 'Otomatis sebelum impor RAB dari Excel';
export const VERSION_FAILED = 'Versi cadangan gagal disimpan, sehingga RAB lama tidak diganti. Tidak ada yang diubah.';
const NONE = [-1, '(tidak ada)'];
const pct = (s) => `${Math.round(s * 100)}%`;

/** Opens the work-list import. */
export async function openImpRab() {
  await loadTplItems();
  const st = { sheets: [], si: 0, hdr: 0, cu: 0, cs: -1, cv: -1, ck: -1, thr: DEFAULT_THRESHOLD, replace: false, items: [] };
  const byCode = () => new Map((S.rec.ahsp || []).map((a) => [a.k, a]));
  const rows = () => (st.sheets[st.si] ? st.sheets[st.si].rows : []);

  const dlg = importDialog({
    title: 'Impor daftar pekerjaan dari tabel Excel / CSV',
    accept: '.xlsx,.xls,.csv',
    buttons: '<button type="button" class="pri" data-a="apply">Terapkan ke RAB</button>',
    onFile: (r) => {
      st.sheets = r.sheets;
      st.si = Math.max(0, r.sheets.findIndex((s) => s.rows.some((x) => x.length)));
      columns(headerGuess(rows()));
      drawAll();
    },
    onFail: () => {
      st.sheets = [];
      st.items = [];
    },
  });
  const { box, body, say } = dlg;

  function columns(hdr) {
    st.hdr = hdr;
    const g = colGuess(rows(), hdr, WL_COLS);
    Object.assign(st, { cu: Math.max(0, g.cu), cs: g.cs, cv: g.cv, ck: g.ck });
    reread();
  }

  function reread() {
    st.items = readWorkList(rows(), st, wordIndex(S.ctx));
  }

  function ahspCell(it, A) {
    const a = A.get(it.a);
    if (!a) return '<span class="imp-none">belum ada yang cocok, pilih manual</span>';
    const u = a.s || '-';
    const differs = it.u && unz(it.u) !== unz(u);
    return `<b>${esc(a.k)}</b> ${esc(a.n)} <span class="mut">(per ${esc(u)})</span>${differs ? ' <span class="badge imp-warn">satuan beda</span>' : ''}`;
  }

  function altCell(it, i, A) {
    if (it.alt.length < 2) return '';
    const opts = it.alt.map((x) => {
      const a = A.get(x.k);
      return [x.k, `${x.k} ${String(a ? a.n : '').slice(0, 70)} (${pct(x.s)})`];
    });
    return `<select data-k="alt" data-x="${i}" aria-label="Alternatif lain"><option value="">Alternatif lain…</option>${options(opts, '')}</select>`;
  }

  function itemRow(it, i, A) {
    return `<tr class="${it.a ? '' : 'imp-no'}" data-x="${i}">
<td><input type="checkbox" data-k="sel" data-x="${i}"${it.sel && it.a ? ' checked' : ''}${it.a ? '' : ' disabled'} aria-label="Impor baris ${i + 1}"></td>
<td>${esc(it.d)}</td><td>${esc(it.u)}</td><td class="num">${esc(fq(it.v))}</td><td>${ahspCell(it, A)}</td>
<td>${altCell(it, i, A)}</td><td class="num">${it.how === 'kode' ? 'kode' : it.a ? pct(it.s) : ''}</td>
<td><button type="button" data-k="pick" data-x="${i}">Pilih AHSP</button></td></tr>`;
  }

  function tableHtml() {
    if (!st.items.length) return '<p class="imp-empty">Tidak ada baris pekerjaan bervolume. Periksa baris judul dan pilihan kolom.</p>';
    const A = byCode();
    const list = [];
    let g = null;
    st.items.forEach((it, i) => {
      if (it.g !== g) {
        g = it.g;
        const name = g;
        list.push({ key: `g${i}`, grp: name, html: () => `<tr class="imp-g"><th colspan="8">${esc(name.toUpperCase())}</th></tr>` });
      }
      list.push({ key: `i${i}`, grp: it.g, text: `${it.d} ${it.a}`, kind: 'item', html: () => itemRow(it, i, A) });
    });
    return longTable({
      id: 'imp-wl',
      cols: 8,
      cls: 'imp-t',
      wrap: 'imp-tw',
      head: '<thead><tr><th><span class="sr">Pilih</span></th><th>Uraian di file</th><th>Sat.</th><th>Volume</th><th>AHSP yang dipakai</th><th></th><th>Kecocokan</th><th></th></tr></thead>',
      rows: list,
    });
  }

  function drawTable() {
    body.querySelector('.imp-status').textContent = st.items.length ? wlStatus(st.items) : '';
    body.querySelector('.imp-list').innerHTML = tableHtml();
    mountTables(body);
  }

  function drawAll() {
    const cols = colChoices(rows(), st.hdr);
    body.innerHTML = `<div class="imp-ctl">
<label>Sheet <select data-k="si" aria-label="Sheet">${options(st.sheets.map((s, i) => [i, s.name || `Sheet ${i + 1}`]), st.si)}</select></label>
<label>Baris judul <input type="number" min="1" max="${Math.max(1, rows().length)}" data-k="hdr" aria-label="Baris judul" value="${st.hdr + 1}"></label>
<label>Uraian <select data-k="cu" aria-label="Uraian">${options(cols, st.cu)}</select></label>
<label>Satuan <select data-k="cs" aria-label="Satuan">${options([NONE, ...cols], st.cs)}</select></label>
<label>Volume <select data-k="cv" aria-label="Volume">${options([NONE, ...cols], st.cv)}</select></label>
<label>Kode AHSP (opsional) <select data-k="ck" aria-label="Kode AHSP (opsional)">${options([NONE, ...cols], st.ck)}</select></label>
<label>Batas kecocokan otomatis <select data-k="thr" aria-label="Batas kecocokan otomatis">${options(THRESHOLDS.map(([n, v]) => [v, `${n} (${String(v).replace('.', ',')})`]), st.thr)}</select></label>
</div>
<div class="imp-mode" role="radiogroup" aria-label="Cara impor">
<label><input type="radio" name="imp-mode" data-k="mode" value="add"${st.replace ? '' : ' checked'}> Tambahkan ke RAB yang ada</label>
<label><input type="radio" name="imp-mode" data-k="mode" value="replace"${st.replace ? ' checked' : ''}> Ganti semua pekerjaan (RAB lama disimpan sebagai versi)</label></div>
<p class="imp-status" role="status"></p><div class="imp-list"></div>`;
    drawTable();
  }

  const refreshStatus = () => {
    const el = body.querySelector('.imp-status');
    if (el) el.textContent = wlStatus(st.items);
  };

  body.addEventListener('change', (e) => {
    const el = e.target;
    const k = el.dataset && el.dataset.k;
    if (!k) return;
    say('');
    if (k === 'si') {
      st.si = Number(el.value) || 0;
      columns(headerGuess(rows()));
      drawAll();
    } else if (k === 'hdr') {
      const n = Math.trunc(Number(el.value));
      columns(Number.isFinite(n) ? Math.min(Math.max(n, 1), Math.max(1, rows().length)) - 1 : 0);
      drawAll();
    } else if (['cu', 'cs', 'cv', 'ck'].includes(k)) {
      st[k] = Number(el.value);
      reread();
      drawTable();
    } else if (k === 'thr') {
      st.thr = Number(el.value);
      reread();
      drawTable();
    } else if (k === 'mode') st.replace = el.value === 'replace';
    else if (k === 'sel') {
      st.items[Number(el.dataset.x)].sel = el.checked;
      refreshStatus();
    } else if (k === 'alt' && el.value) {
      const it = st.items[Number(el.dataset.x)];
      const alt = it.alt.find((x) => x.k === el.value);
      Object.assign(it, { a: alt.k, s: alt.s, how: 'uraian', sel: true });
      drawTable();
    }
  });

  body.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-k="pick"]');
    if (!b) return;
    const it = st.items[Number(b.dataset.x)];
    openPicker((code) => {
      Object.assign(it, { a: code, s: 1, how: 'dipilih', sel: true });
      drawTable();
    }, { q: tk2(it.d).slice(0, 3).join(' ') });
  });

  let applying = false;
  box.querySelector('button[data-a="apply"]').addEventListener('click', async () => {
    if (applying) return;
    if (!st.items.some((x) => x.sel && x.a)) {
      say('Belum ada item yang dipilih.');
      return;
    }
    applying = true;
    try {
      if (st.replace) {
        let kept = false;
        try {
          kept = !!svc.saveVersion && (await svc.saveVersion('impor', VERSION_LABEL)) !== false;
        } catch {
          kept = false;
        }
        if (!kept) {
          say(VERSION_FAILED);
          return;
        }
      }
      const r = applyWorkList(S.ctx, st.items, { replace: st.replace });
      commit();
      dlg.close();
      goTab('rab');
      toast(wlNotice(r));
    } finally {
      applying = false;
    }
  });
  return dlg;
}
