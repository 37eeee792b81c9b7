// The sample house as the page holds it after a reading: elements with their metrics, refined.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { refine } from '../../../../ui/bim/core/classify.js';
import { storedMetrics } from '../../../../ui/bim/core/geom.js';
import { readText } from './ifc-node.js';
import { ROOT } from '../../../fixtures/ifc/write.js';

const SAMPLE = 'ui/contoh/rumah-dua-lantai.ifc';
const read = new Map();
/**
 * {elements, storeys, file} of ui/contoh/rumah-dua-lantai.ifc, or of another model given by its path
 * from the repository root (a fresh copy every call).
 */
export async function sampleHouse(path = SAMPLE) {
  if (!read.has(path)) read.set(path, await readText(readFileSync(join(ROOT, path), 'utf8')));
  const { meta, geo } = structuredClone(read.get(path));
  const elements = meta.elements.map((e) => (geo[e.id] ? { ...e, g: storedMetrics(geo[e.id]) } : e));
  refine(elements, meta.storeys);
  return { elements, storeys: meta.storeys, file: path.split('/').pop() };
}
