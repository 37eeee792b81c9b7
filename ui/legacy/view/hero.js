// The summary header of the standalone page: the open project, its key figures as tiles that
// open their tabs, and the workflow line.

import { S } from '../state.js';
import { esc } from './esc.js';

/** The header's markup; empty when the estimate cannot be computed. */
export function drawHero() {
  if (!S.rec) return '';
  const set = S.rec.set || {};
  const where = [set.lok, set.client, set.ta].filter((x) => x && String(x).trim()).join(' · ');
  return `<div class="hp"><span class="hk">Proyek yang dibuka</span>
    <b class="hn">${esc(set.proyek || 'Belum diberi nama')}</b>
    <span class="hw">${esc(where || 'Isi data proyek di tab Proyek & pengaturan')}</span></div>`;
}
