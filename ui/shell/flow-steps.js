// The steps of a project made from an IFC model, from what the BIM workspace and the estimator
// hold now: the model read, its lines in the RAB, the automatic prices at a location, the total.
// Pure: the guide bar draws what this returns.

import { modelFacts } from './bim-model.js';

/**
 * The flow's situation, read from the BIM workspace's state and the estimator's interface `trx`
 * (either may be missing while a project starts or closes).
 */
export function flowFacts(bim, trx) {
  const m = modelFacts(bim);
  const facts = {
    model: m ? { file: m.file, n: m.elements } : null,
    reading: !!bim?.busy,
    sent: 0, loc: '', unpriced: 0, auto: 0, total: 0,
  };
  if (!trx) return facts;
  facts.sent = trx.ifcRows().length;
  facts.loc = String(trx.project().loc || '');
  const used = new Set(trx.hsdUsed());
  const prices = trx.hsdList().filter((e) => used.has(e.k));
  facts.unpriced = prices.filter((e) => !(e.h > 0)).length;
  facts.auto = prices.filter((e) => e.auto).length;
  facts.total = Number(trx.summary().total) || 0;
  return facts;
}

/**
 * The steps in order: {id, label, short (the label while another step is current), done, note,
 * ready (its action can run now)}; `now` is the first step not done (the last one when all are).
 */
export function flowSteps(f) {
  const sent = f.sent > 0;
  const priced = sent && !!f.loc && f.auto > 0;
  const steps = [
    {
      id: 'model',
      label: 'Buka model IFC',
      short: 'Model',
      done: !!f.model,
      ready: !f.reading,
      note: f.reading ? 'Membaca model…' : f.model ? `${f.model.file} · ${f.model.n} elemen` : 'File .ifc / .ifczip atau model contoh',
    },
    { id: 'boq', label: 'Periksa grup BOQ', short: 'BOQ', done: sent, ready: !!f.model, note: f.model ? 'Grup per lantai, pekerjaan dan tipe' : '' },
    { id: 'send', label: 'Kirim ke RAB', short: 'Kirim', done: sent, ready: !!f.model && !f.reading, note: sent ? `${f.sent} baris dari model` : '' },
    {
      id: 'price',
      label: 'Harga otomatis per lokasi',
      short: 'Harga',
      done: priced,
      ready: sent,
      note: !sent ? '' : !f.loc ? 'Pilih lokasi proyek' : `${f.loc} · ${f.unpriced ? `${f.unpriced} komponen belum berharga` : 'semua komponen berharga'}`,
    },
    { id: 'total', label: 'Lihat total RAB', short: 'Total', done: priced && f.total > 0, ready: sent, note: '' },
  ];
  const i = steps.findIndex((s) => !s.done);
  return { steps, now: i < 0 ? steps.length - 1 : i };
}
