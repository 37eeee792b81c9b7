import { test } from 'node:test';
import assert from 'node:assert/strict';
import { logDoc, photoRefs, LOG_DOC_MAX, PHOTO_MAX } from '../../../../../ui/legacy/core/site/log-doc.js';

test('document data of the reports: newest first, short form, at most 60; broken entries skipped', () => {
  const log = [
    { id: 'g1', d: '2026-03-02', cu: 'Cerah', jh: '', tk: { Pekerja: 4, Mandor: 1 }, kj: 'Galian', kd: '' },
    { id: 'g2', d: '2026-03-04', cu: 'Hujan ringan', jh: '1,5', tk: {}, kj: 'Urug', kd: 'Hujan' },
    null,
    'teks',
    { id: 'g3', d: 5, cu: 'Cerah' },
    { id: 'g4', d: '2026-03-03', cu: { x: 1 }, jh: '-2', tk: { Pekerja: 'x' }, kj: ['a'] },
  ];
  assert.deepEqual(logDoc(log), [
    { d: '2026-03-04', cu: 'Hujan ringan', jh: 1.5, tk: 0, kj: 'Urug', kd: 'Hujan' },
    { d: '2026-03-03', cu: '', jh: 0, tk: 0, kj: '', kd: '' },
    { d: '2026-03-02', cu: 'Cerah', jh: 0, tk: 5, kj: 'Galian', kd: '' },
  ]);
  const many = Array.from({ length: 70 }, (_, i) => ({ d: `2026-01-${String((i % 28) + 1).padStart(2, '0')}`, id: `g${i}` }));
  const doc = logDoc(many);
  assert.equal(doc.length, LOG_DOC_MAX);
  assert.equal(doc[0].d, '2026-01-28');
  assert.equal(logDoc(undefined).length, 0);
});

test('report photos in report order, at most 120, without entries that have no id', () => {
  const log = [
    { d: '2026-03-02', f: [{ id: 'fa', c: 'Galian' }, { id: 'fb' }, { c: 'tanpa id' }, null] },
    { d: '2026-03-01', f: 'rusak' },
    { d: '2026-03-01', f: [{ id: 'fc', c: 7 }] },
  ];
  assert.deepEqual(photoRefs(log), [
    { d: '2026-03-02', c: 'Galian', id: 'fa' },
    { d: '2026-03-02', c: '', id: 'fb' },
    { d: '2026-03-01', c: '', id: 'fc' },
  ]);
  const big = [{ d: '2026-03-02', f: Array.from({ length: 130 }, (_, i) => ({ id: `f${i}` })) }];
  assert.equal(photoRefs(big).length, PHOTO_MAX);
  assert.equal(photoRefs(big).at(-1).id, 'f119');
});
