import { test } from 'node:test';
import assert from 'node:assert/strict';
import { matGroup, groupMat, MGR } from '../../../../../ui/legacy/core/report/groups.js';

test('materials land in the most specific group', () => {
  const cases = [
    ['Semen Portland', 'Semen, agregat, dan air'],
    ['Air', 'Semen, agregat, dan air'],
    ['Air keras', 'Lain-lain'],
    ['Lisplank fiber semen', 'Atap dan talang'],
    ['Pipa PVC 3/4"', 'Sanitasi dan plumbing'],
    ['Kusen uPVC', 'Kusen, pintu, jendela, dan kaca'],
    ['Profil UPVC jendela geser', 'Kusen, pintu, jendela, dan kaca'],
    ['Cat tembok interior', 'Cat dan bahan finishing'],
    ['Besi beton polos', 'Besi, baja, dan logam'],
    ['Paku 5-10 cm', 'Paku, sekrup, dan pengikat'],
    ['Kabel NYM 3x2,5', 'Mekanikal dan elektrikal'],
    ['Keramik 40x40', 'Keramik, granit, dan lantai'],
    ['Kayu kelas II', 'Kayu dan bekisting'],
    ['Bata merah', 'Bata, dinding, dan plafon'],
    ['Oli', 'Lain-lain'],
  ];
  for (const [name, g] of cases) assert.equal(matGroup(name), g, name);
});

test('grouping keeps display order, drops empty groups and keeps line order inside a group', () => {
  const lines = [
    ['M.3', { n: 'Paku 5 cm' }, 2],
    ['M.1', { n: 'Pasir pasang' }, 1],
    ['M.9', undefined, 4],
    ['M.2', { n: 'Semen Portland' }, 3],
  ];
  const g = groupMat(lines);
  assert.deepEqual(g.map(([name]) => name), ['Semen, agregat, dan air', 'Paku, sekrup, dan pengikat', 'Lain-lain']);
  assert.deepEqual(g[0][1].map((x) => x[0]), ['M.1', 'M.2']);
  assert.equal(MGR.length, 12);
});
