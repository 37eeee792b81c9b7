// What the shipped reference data says about itself, read straight from the data files, for tests
// that check the texts the program shows about its data.
import { readFileSync } from 'node:fs';

/** The AHSP database's version label and source record {n, t, y, r, na, nh, nr}. */
const db = JSON.parse(readFileSync(new URL('../../ui/legacy/ahsp-db.json', import.meta.url), 'utf8'));
export const DB_VERSION = db.v;
export const DB_SRC = db.src;
/** The location index table's edition record {n, y, ref}. */
export { IKK_SRC } from '../../ui/legacy/data/ikk.js';
