import { test } from 'node:test';
import assert from 'node:assert/strict';
import { storeyOf, typeText, keepsClass } from '../../../../ui/bim/core/ifc-extract.js';

test('the storey of an element through containment and aggregation, at most 12 steps', () => {
  const storeys = new Set([1]);
  const spatial = {
    container: new Map([[10, 20], [30, 1], [50, 51], [51, 50]]),
    parent: new Map([[20, 1], [40, 30], [41, 40]]),
  };
  assert.equal(storeyOf(1, storeys, spatial), 1, 'a storey is its own');
  assert.equal(storeyOf(10, storeys, spatial), 1, 'in a space that is part of the storey');
  assert.equal(storeyOf(41, storeys, spatial), 1, 'a part of an assembly contained in the storey');
  assert.equal(storeyOf(99, storeys, spatial), null, 'no path');
  assert.equal(storeyOf(50, storeys, spatial), null, 'a loop ends');
  // A chain of 13 aggregations is too long.
  const parent = new Map(Array.from({ length: 13 }, (_, i) => [100 + i, i === 12 ? 1 : 101 + i]));
  assert.equal(storeyOf(112, storeys, { container: new Map(), parent }), 1);
  assert.equal(storeyOf(100, storeys, { container: new Map(), parent }), null);
});

test('type names lose the element number some exporters append; which classes are kept', () => {
  assert.equal(typeText('Basic Wall:Generic 200mm:128676'), 'Basic Wall:Generic 200mm');
  assert.equal(typeText('K1 30/30:12'), 'K1 30/30:12');
  assert.equal(typeText(null), '');
  for (const cls of ['IfcWall', 'IfcSpace', 'IfcFlowFitting', 'IfcBuildingElementProxy']) assert.equal(keepsClass(cls), true, cls);
  for (const cls of ['IfcSite', 'IfcOpeningElement', 'IfcStructuralCurveMember', 'IfcGeographicElement', 'IfcSpatialZone',
    'IfcExternalSpatialElement', 'IfcAnnotation', 'IfcLinearPositioningElement']) assert.equal(keepsClass(cls), false, cls);
});
