// "Impor daftar harga HSPK / SSH dari Excel": a regional price list updates the basic prices whose
// description and unit it matches, after the user has checked the matches.

import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { longTable, mountTables } from '../view/long-table.js';
import { buildHM } from '../core/estimate/record.js';
import { rp } from '../core/estimate/num.js';
import { colChoices } from '../core/import/worklist.js';
import {
  sshHeader, sshGuess, sshRows, sshStatus, applySsh, sshNotice, SSH_SHOWN,
} from '../core/import/pricelist.js';
import { importDialog, options } from './dialog.js';

const NONE = [-1, '(tidak ada)'];
const byNumber = (i) => String(i + 1);

/** Opens the price-list import. */
export function openSSH() {
  const st = { sheets: [], si: 0, hdr: 0, cu: 0, cs: -1, ch: -1, all: false, list: [], file: '' };
  const rows = () => (st.sheets[st.si] ? st.sheets[st.si].rows : []);

  const dlg = importDialog({
    title: 'Impor daftar harga HSPK / SSH dari Excel',
    accept: '.xlsx,.xls,.csv',
    buttons: '<button type="button" class="pri" data-a="apply">Terapkan harga terpilih</button>',
    onFile: (r, file) => {
      st.sheets = r.sheets;
      st.file = file.name;
      st.si = Math.max(0, r.sheets.findIndex((s) => s.rows.some((x) => x.length)));
      columns();
      drawAll();
    },
    onFail: () => {
      st.sheets = [];
      st.list = [];
    },
  });
  const { box, body, say } = dlg;

  function columns() {
    st.hdr = sshHeader(rows());
    const g = sshGuess(rows(), st.hdr);
    Object.assign(st, { cu: Math.max(0, g.cu), cs: g.cs, ch: g.ch });
    reread();
  }

  function reread() {
    st.list = sshRows(rows(), st, S.rec.hsd || []);
  }

  function tableHtml() {
    const H = new Map((S.rec.hsd || []).map((e) => [e.k, e]));
    const shown = st.list.map((x, i) => [x, i]).filter(([x]) => st.all || x.k).slice(0, SSH_SHOWN);
    if (!shown.length) return '<p class="imp-empty">Tidak ada baris yang cocok. Periksa pilihan kolom.</p>';
    return longTable({
      id: 'imp-ssh',
      cols: 6,
      cls: 'imp-t',
      wrap: 'imp-tw',
      head: '<thead><tr><th><span class="sr">Pilih</span></th><th>Uraian di file</th><th>Sat.</th><th>Harga</th><th>Komponen di aplikasi</th><th>Kecocokan</th></tr></thead>',
      rows: shown.map(([x, i]) => ({
        key: `p${i}`,
        text: x.d,
        kind: 'price',
        html: () => {
          const e = H.get(x.k);
          return `<tr class="${x.k ? '' : 'imp-no'}"><td><input type="checkbox" data-k="sel" data-x="${i}"${x.sel ? ' checked' : ''}${x.k ? '' : ' disabled'} aria-label="Pakai harga baris ${i + 1}"></td>
<td>${esc(x.d)}</td><td>${esc(x.u)}</td><td class="num">${esc(rp(x.h))}</td>
<td>${e ? `<b>${esc(e.k)}</b> ${esc(e.n)}` : '<span class="imp-none">tidak ada yang cocok</span>'}</td><td class="num">${Math.round(x.s * 100)}%</td></tr>`;
        },
      })),
    });
  }

  function drawTable() {
    body.querySelector('.imp-status').textContent = sshStatus(st.list);
    body.querySelector('.imp-list').innerHTML = tableHtml();
    mountTables(body);
  }

  function drawAll() {
    const cols = colChoices(rows(), st.hdr, { upto: 50, name: byNumber });
    body.innerHTML = `<div class="imp-ctl">
<label>Sheet <select data-k="si" aria-label="Sheet">${options(st.sheets.map((s, i) => [i, s.name || `Sheet ${i + 1}`]), st.si)}</select></label>
<label>Kolom uraian <select data-k="cu" aria-label="Kolom uraian">${options(cols, st.cu)}</select></label>
<label>Kolom satuan <select data-k="cs" aria-label="Kolom satuan">${options([NONE, ...cols], st.cs)}</select></label>
<label>Kolom harga <select data-k="ch" aria-label="Kolom harga">${options([NONE, ...cols], st.ch)}</select></label>
<label><input type="checkbox" data-k="all"${st.all ? ' checked' : ''}> Tampilkan yang tidak cocok</label>
</div><p class="imp-status" role="status"></p><div class="imp-list"></div>`;
    drawTable();
  }

  body.addEventListener('change', (e) => {
    const el = e.target;
    const k = el.dataset && el.dataset.k;
    if (!k) return;
    say('');
    if (k === 'si') {
      st.si = Number(el.value) || 0;
      columns();
      drawAll();
    } else if (['cu', 'cs', 'ch'].includes(k)) {
      st[k] = Number(el.value);
      reread();
      drawTable();
    } else if (k === 'all') {
      st.all = el.checked;
      drawTable();
    } else if (k === 'sel') {
      st.list[Number(el.dataset.x)].sel = el.checked;
      body.querySelector('.imp-status').textContent = sshStatus(st.list);
    }
  });

  box.querySelector('button[data-a="apply"]').addEventListener('click', () => {
    if (!st.list.some((x) => x.sel && x.k)) {
      say('Belum ada harga yang dipilih.');
      return;
    }
    const n = applySsh(S.ctx, st.list, st.file);
    buildHM(S.ctx);
    commit();
    dlg.close();
    render();
    toast(sshNotice(n));
  });
  return dlg;
}
