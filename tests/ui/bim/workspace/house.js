// The sample house in a workspace state, priced from the shipped AHSP database (every unit price 1000).
import { createState, loadState } from '../../../../ui/bim/workspace/state.js';
import { loadDB, dbByCode } from '../../../../ui/legacy/core/estimate/db.js';
import { rawDb } from '../../../data/shipped.js';
import { sampleHouse } from '../core/sample.js';

let byCode = null;

/** A stand-in for the estimator's interface over the shipped database, without the codes in `lacking`. */
export function shippedTrx({ lacking = [], rows = [] } = {}) {
  byCode ||= dbByCode(loadDB(rawDb()));
  return {
    ahspInfo: (codes) => codes.map((k) => (byCode.has(k) && !lacking.includes(k) ? { k, n: byCode.get(k)[1], s: byCode.get(k)[2], hs: 1000 } : null)),
    ifcRows: () => rows.filter((r) => r.ifk),
    rabRows: () => rows,
  };
}

/** The entries of a project that holds the sample house, with more stored keys from `more`. */
export async function houseEntries(more = {}) {
  const { elements, storeys, file } = await sampleHouse();
  const values = { model: { file, schema: 'IFC4', size: 1, imported: 0 }, storeys, elements, ...more };
  return Object.entries(values).map(([key, v]) => ({ ns: 'bim', key, value: JSON.stringify(v) }));
}

/** A workspace state holding the sample house. */
export async function houseState(trx = shippedTrx(), more = {}) {
  return loadState(createState(() => trx), await houseEntries(more));
}
