// The sample house as the page holds it after a reading: elements with their metrics, refined.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { refine } from '../../../../ui/bim/core/classify.js';
import { storedMetrics } from '../../../../ui/bim/core/geom.js';
import { readText } from './ifc-node.js';
import { ROOT } from '../../../fixtures/ifc/write.js';

let house = null;
/** {elements, storeys, file} of ui/contoh/rumah-dua-lantai.ifc (a fresh copy every call). */
export async function sampleHouse() {
  house ||= await readText(readFileSync(join(ROOT, 'ui/contoh/rumah-dua-lantai.ifc'), 'utf8'));
  const { meta, geo } = structuredClone(house);
  const elements = meta.elements.map((e) => (geo[e.id] ? { ...e, g: storedMetrics(geo[e.id]) } : e));
  refine(elements, meta.storeys);
  return { elements, storeys: meta.storeys, file: 'rumah-dua-lantai.ifc' };
}
