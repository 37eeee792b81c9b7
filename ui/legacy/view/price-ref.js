// The reference tables that automatic prices use: location indices and reference prices.
import { IKK, IKK_SRC } from '../data/ikk.js';
import { ACU } from '../data/acu.js';

export const REF = Object.freeze({ IKK, ACU, IKK_SRC });
