// The dialog that turns a pasted or exported volume table into detail lines of one RAB row.

import { S, commit, render } from '../../state.js';
import { ahspOf } from '../../core/estimate/record.js';
import { fq } from '../../core/estimate/num.js';
import { addPasted } from '../../core/volume/volume.js';
import { splitPaste, guessCols, colLabels, pickLines } from '../../core/volume/volume-paste.js';
import { esc } from '../esc.js';
import { modal, uid } from '../dialogs.js';
import { toast } from '../toast.js';
import { readFile } from '../files.js';
import '../vol-hsd-style.js';

const MAX_SHOWN = 200;

/** Opens the paste dialog for RAB row `i`. */
export function openPaste(i) {
  const row = S.rec.rab[i];
  if (!row) return;
  const a = ahspOf(S.ctx, row.a);
  const unit = a && a.s ? a.s : '';
  const title = uid('pt');
  const { box, close } = modal({
    labelledBy: title,
    cls: 'paste',
    escape: true,
    html: `<h3 id="${title}">Tempel volume dari software model 3D / Excel <small class="mut">${esc(row.u || (a && a.n) || '')}</small></h3>
<p class="note">Ekspor tabel kuantitas (schedule) dari software model 3D Anda ke file teks (.txt/.csv), atau salin tabel dari Excel. Tempel di kotak bawah, atau pilih filenya.</p>
<textarea class="pst-in" rows="7" aria-label="Tabel volume" placeholder="Keterangan [Tab] Volume&#10;Kolom K1 as A-1&#9;1,44&#10;Balok B1 as 1-2&#9;0,96"></textarea>
<div class="tbar"><label class="btn file">Pilih file (.txt / .csv)<input type="file" class="pst-file" accept=".txt,.csv,.tsv" hidden></label>
<label>Kolom keterangan <select class="pst-dc"></select></label>
<label>Kolom volume <select class="pst-vc"></select></label></div>
<div class="pst-prev"></div>
<p class="pst-st" role="status"></p>
<label><input type="checkbox" class="pst-rep"> Ganti baris yang sudah ada</label>
<div class="mdl-btns"><button type="button" data-a="no">Batal</button><button type="button" class="pri" data-a="add">Tambahkan ke rincian</button></div>`,
  });
  const $ = (s) => box.querySelector(s);
  const input = $('.pst-in');
  const dcSel = $('.pst-dc');
  const vcSel = $('.pst-vc');
  let rows = [];
  let picked = [];

  const preview = () => {
    const dc = Number(dcSel.value);
    const vc = Number(vcSel.value);
    picked = rows.length && vc >= 0 ? pickLines(rows, dc, vc) : [];
    const prev = $('.pst-prev');
    const st = $('.pst-st');
    if (!picked.length) {
      prev.innerHTML = `<p class="mut">${rows.length ? 'Tidak ada angka volume di kolom yang dipilih.' : 'Belum ada data yang ditempel.'}</p>`;
      st.textContent = '';
      return;
    }
    const shown = picked.slice(0, MAX_SHOWN);
    prev.innerHTML = `<div class="xsw pst-tb"><table class="rab"><thead><tr><th>No</th><th>Keterangan</th><th>Volume</th></tr></thead><tbody>${
      shown.map((x, k) => `<tr><td class="num">${k + 1}</td><td>${esc(x.d)}</td><td class="num">${esc(fq(x.v))}</td></tr>`).join('')
    }</tbody></table></div>${picked.length > MAX_SHOWN ? `<p class="mut">Menampilkan ${MAX_SHOWN} dari ${picked.length} baris.</p>` : ''}`;
    const sum = picked.reduce((s, x) => s + x.v, 0);
    st.textContent = `${picked.length} baris, total ${fq(sum)} ${unit}. Baris berjudul total diabaikan.`.replace(' .', '.');
  };

  const parse = () => {
    rows = splitPaste(input.value).rows;
    const g = guessCols(rows);
    const labels = colLabels(rows, g.width, g.hr);
    const opts = (sel) => labels.map((l, c) => `<option value="${c}"${c === sel ? ' selected' : ''}>${esc(l)}</option>`).join('');
    dcSel.innerHTML = `<option value="-1"${g.dc < 0 ? ' selected' : ''}>(tidak ada)</option>${opts(g.dc)}`;
    vcSel.innerHTML = opts(g.vc);
    preview();
  };

  input.addEventListener('input', parse);
  dcSel.addEventListener('change', preview);
  vcSel.addEventListener('change', preview);
  $('.pst-file').addEventListener('change', (e) => {
    const f = e.target.files && e.target.files[0];
    if (!f) return;
    readFile(f, (text) => {
      input.value = text;
      parse();
    });
  });
  box.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-a]');
    if (!b) return;
    if (b.dataset.a === 'no') {
      close();
      return;
    }
    if (!picked.length) {
      toast('Belum ada baris volume untuk ditambahkan.');
      return;
    }
    addPasted(row, picked, $('.pst-rep').checked);
    S.ui.open.add(row.id);
    commit();
    close();
    render();
    toast(`${picked.length} baris volume ditambahkan.`);
  });
  parse();
  input.focus();
}
