// The reference price dialog: the built-in prices at index 100, the user's corrections, the price
// at the project location and how many basic prices each entry prices. Corrections are stored
// at once; basic prices change only when automatic prices are applied again.

import { S, commit, render } from '../../state.js';
import { rp, rpNum, fmtRp, fq } from '../../core/estimate/num.js';
import { locIkk, acuPrice, locPrice, setAcu, acuMatches } from '../../core/prices/prices.js';
import { esc } from '../esc.js';
import { modal, uid } from '../dialogs.js';
import { REF } from '../price-ref.js';
import '../vol-hsd-style.js';

/** Opens the dialog. */
export function openAcu() {
  const { ACU, IKK } = REF;
  const ctx = S.ctx;
  const ikk = locIkk(ctx.rec.set, IKK);
  const cnt = acuMatches(ctx.rec.hsd, ACU);
  const title = uid('acu');
  const rows = ACU.map((e, i) => `<tr data-x="${i}"><td>${esc(e[0])}</td><td>${esc(e[1])}</td>
<td><input class="h" data-rpf inputmode="decimal" value="${esc(fmtRp(acuPrice(ctx, ACU, i)))}" aria-label="Harga acuan ${esc(e[0])} (${esc(e[1])})"></td>
<td class="num loc">${esc(rp(locPrice(ctx, ACU, i, ikk)))}</td><td class="num">${cnt[i]}</td></tr>`).join('');
  const { box, close } = modal({
    labelledBy: title,
    cls: 'acu',
    escape: true,
    onClose: () => render(),
    html: `<h3 id="${title}">Harga acuan (IKK 100)</h3>
<p class="note">Harga di lokasi = harga acuan × IKK ${esc(fq(ikk))} / 100. Ubah angka acuan jika Anda punya harga yang lebih tepat (mis. dari HSPK/SSH resmi).</p>
<div class="xsw"><table class="rab acu-tb"><thead><tr><th>Uraian</th><th>Sat.</th><th>Harga acuan</th><th>Di lokasi</th><th>Item cocok</th></tr></thead><tbody>${rows}</tbody></table></div>
<div class="mdl-btns"><button type="button" data-a="reset">Kembalikan angka awal</button><button type="button" class="pri" data-a="done">Selesai</button></div>`,
  });
  box.addEventListener('input', (e) => {
    const tr = e.target.closest('tr[data-x]');
    if (!tr) return;
    const i = Number(tr.dataset.x);
    setAcu(ctx, ACU, i, rpNum(e.target.value));
    tr.querySelector('.loc').textContent = rp(locPrice(ctx, ACU, i, ikk));
    commit();
  });
  box.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-a]');
    if (!b) return;
    if (b.dataset.a === 'reset') {
      ctx.rec.acu = {};
      commit();
      close();
      openAcu();
    } else close();
  });
}
