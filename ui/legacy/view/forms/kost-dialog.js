// The dialog that creates a custom component ("material kustom") with its own code, kind, unit,
// price and, for the shopping list, the unit it is bought in.

import { S, commit } from '../../state.js';
import { esc } from '../esc.js';
import { modal, uid } from '../dialogs.js';
import { toast } from '../toast.js';
import { rpNum, numID } from '../../core/estimate/num.js';
import { peekKost, addKost } from '../../core/estimate/record.js';
import { nz } from '../../core/estimate/search.js';
import { sameEntry } from '../../core/estimate/user-ahsp.js';
import { dbLabels } from '../../core/refdata/labels.js';

const UNITS = ['kg', 'batang', 'm3', 'm2', "m'", 'm', 'buah', 'lembar', 'sak', 'liter', 'OH', 'jam', 'hari', 'unit', 'set', 'ls'];

/** Opens the dialog; `done(code)` gets the code of the created component. */
export function openKost(done) {
  const list = uid('ku');
  const msg = uid('km');
  const { box, close } = modal({
    label: 'Tambah material kustom',
    cls: 'kost',
    html: `<h3>Tambah material / komponen kustom</h3>
      <p class="note">${esc(dbLabels(S.ctx.db.src, S.ctx.db.v).kostNote)}
        Kode dibuat otomatis berurutan dan tidak bisa bentrok dengan kode AHSP.</p>
      <div class="grid2">
        <label>Kode (otomatis)<input type="text" name="k" readonly value="${esc(peekKost(S.ctx))}"></label>
        <label>Jenis<select name="t"><option value="B" selected>Bahan / material</option><option value="A">Upah / tenaga</option><option value="C">Alat</option></select></label>
        <label>Nama material<input type="text" name="n" placeholder="mis. Besi ulir D13"></label>
        <label>Satuan<input type="text" name="s" list="${list}" placeholder="mis. kg, batang, m3"></label>
        <label>Harga satuan (Rp)<input type="text" name="h" inputmode="decimal" data-rpf placeholder="mis. 14.500"></label>
        <label>Satuan beli di toko (opsional)<input type="text" name="bu" placeholder="mis. batang, sak, dus"></label>
        <label>Isi 1 satuan beli<input type="text" name="bz" inputmode="decimal" placeholder="mis. 12,5 (dalam satuan di atas)"></label>
      </div>
      <datalist id="${list}">${UNITS.map((u) => `<option value="${esc(u)}"></option>`).join('')}</datalist>
      <p class="note">Untuk daftar belanja. Contoh: besi ulir D13 satuan kg, dibeli per batang 12 m = 12 × 0,00617 × 13² ≈ 12,5 kg. Kosongkan bila dibeli dalam satuan yang sama.</p>
      <p class="msg" id="${msg}" role="alert"></p>
      <div class="mdl-btns"><button type="button" data-a="cancel">Batal</button>
        <button type="button" class="pri" data-a="save">Simpan</button></div>`,
  });
  const field = (name) => box.querySelector(`[name="${name}"]`);
  const say = (m) => { box.querySelector(`#${msg}`).textContent = m; };
  let warned = '';

  function save() {
    const name = field('n').value.trim();
    const unit = field('s').value.trim();
    if (!name || !unit) { say('Isi nama dan satuan material.'); return; }
    const twin = sameEntry(S.rec.hsd, name, unit);
    const key = nz(name) + '|' + nz(unit);
    if (twin && warned !== key) {
      warned = key;
      say(`Sudah ada “${twin.n}” (${twin.s}) dengan kode ${twin.k}. Klik Simpan sekali lagi bila tetap ingin membuat yang baru.`);
      return;
    }
    const code = addKost(S.ctx, field('t').value, name, unit, rpNum(field('h').value));
    const bu = field('bu').value.trim();
    const bz = numID(field('bz').value);
    if (bu && bz > 0) (S.rec.buy ||= {})[code] = { o: '_c', u: bu, z: bz };
    commit();
    close();
    toast(`Material kustom ${code} – ${name} ditambahkan.`);
    if (done) done(code);
  }

  box.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-a]');
    if (!b) return;
    if (b.dataset.a === 'save') save();
    else close();
  });
  field('n').focus();
}
