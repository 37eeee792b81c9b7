// Start-up: the reference database and the stored record.

import { S, readStored } from './state.js';

/** Loads the reference database shipped with the page. */
export async function loadDB() {
  const res = await fetch('ahsp-db.json');
  if (!res.ok) throw new Error(`database AHSP tidak terbaca (${res.status})`);
  return res.json();
}

/** Loads the database and the stored record into S. */
export async function startEstimator() {
  S.db = await loadDB();
  const { rec, damaged } = readStored();
  S.damaged = damaged;
  S.rec = rec || { set: { oh: 10, ppn: 11, proyek: 'Proyek contoh' }, hsd: [], ahsp: [], rab: [], bag: [] };
}
