// Report section "Rincian biaya penerapan SMKK": the safety lines per group with volume above 0,
// the total and how it enters the RAB.

import { SMKK_RULE } from '../core/refdata/labels.js';
import { rp, rps, fq } from '../core/estimate/num.js';
import { ROM } from '../core/estimate/words.js';
import { smkkGroups, smkkTot } from '../core/safety/smkk.js';
import { registerSection } from './registry.js';
import { tbl, tr, foot } from './table.js';

export function smkkBody({ ctx }) {
  const rec = ctx.rec;
  let body = '';
  for (const g of smkkGroups(rec)) {
    const lines = g.lines.filter((l) => l.v > 0);
    if (!lines.length) continue;
    body += tr([[ROM(g.no), 'c'], [g.n, '', 5]], 'grp');
    lines.forEach((l, i) => {
      body += tr([[String(i + 1), 'c'], [l.u], [l.s, 'c'], [fq(l.v), 'n'], [rps(l.h), 'n'], [rp(l.v * l.h), 'n']]);
    });
  }
  body += tr([['Total biaya penerapan SMKK', 'r', 5], [rp(smkkTot(rec)), 'n']], 'tot');
  const bk = rec.set && rec.set.smkk && rec.set.smkk.bk;
  return tbl([['No', 'c'], ['Uraian kegiatan'], ['Satuan', 'c'], ['Volume', 'n'], ['Harga satuan', 'n'], ['Jumlah', 'n']], body, 'rt-smkk')
    + foot(`Rincian kegiatan penerapan SMKK mengikuti ${SMKK_RULE}.`)
    + foot(`Nilai ini masuk ke RAB sebagai item “Biaya penerapan SMKK” (1 ls)${bk ? ' dengan tambahan BU&K' : ' tanpa tambahan BU&K'}.`)
    + foot('Biaya SMKK dibebankan merata sepanjang waktu pelaksanaan pada Kurva S.');
}

registerSection('smkk', smkkBody);
