"""Our crop list: FAO-56 stage lengths and basal crop coefficients, rooting depths, and the degree-day
base and cut-off temperatures of extension crop models, for each crop on a home region and a typical
planting (hay: growth-onset) date.

Stage lengths are days (initial, development, mid-season, late season); kcb = (Kcb ini, Kcb mid, Kcb end)
from FAO-56 Table 17; roots are (initial, managed maximum) depths in m inside the FAO-56 Table 22 range;
temperatures are degrees C.  "note" is the source line that data/README.md prints for the crop.
"""

ORDINARY = [
    dict(name="Field corn", region="DESNARO", plant="05-01", base=10.0, upper=30.0, roots=(0.15, 1.2),
         stages=(30, 40, 50, 30), kcb=(0.15, 1.15, 0.50),
         note="FAO-56 Tables 11 and 17 (maize, grain); 10/30 C degree days (the 86/50 F corn method)."),
    dict(name="Sweet corn", region="DESNARO", plant="05-20", base=10.0, upper=30.0, roots=(0.15, 0.9),
         stages=(20, 30, 30, 10), kcb=(0.15, 1.10, 1.00),
         note="FAO-56 Tables 11 and 17 (sweet maize, fresh harvest); 10/30 C degree days."),
    dict(name="Potatoes", region="KELWIN", plant="04-25", base=7.0, upper=30.0, roots=(0.20, 0.6),
         stages=(45, 30, 70, 20), kcb=(0.15, 1.10, 0.65),
         note="FAO-56 Tables 11 and 17 (potato, long-season russet); 7/30 C base and cut-off of the "
              "potato development-day models."),
    dict(name="Sugar beets", region="RODELL", plant="04-10", base=1.1, upper=30.0, roots=(0.15, 1.0),
         stages=(50, 40, 50, 40), kcb=(0.15, 1.15, 0.50),
         note="FAO-56 Tables 11 and 17 (sugar beet); 1.1 C (34 F) base of sugar-beet growing degree days."),
    dict(name="Spring wheat", region="RODELL", plant="04-01", base=0.0, upper=30.0, roots=(0.15, 1.2),
         stages=(20, 25, 60, 30), kcb=(0.15, 1.10, 0.25),
         note="FAO-56 Tables 11 and 17 (spring wheat); 0 C (32 F) base of the small-grain growth-stage "
              "models."),
    dict(name="Winter wheat", region="DESNARO", plant="10-01", base=0.0, upper=30.0, roots=(0.15, 1.5),
         stages=(160, 75, 50, 25), kcb=(0.15, 1.10, 0.25),
         note="FAO-56 Tables 11 and 17 (winter wheat, the initial stage spans the winter; mid-season "
              "ended by a late-July ripening); 0 C base."),
    dict(name="Spring barley", region="DESNARO", plant="04-01", base=0.0, upper=30.0, roots=(0.15, 1.1),
         stages=(15, 25, 50, 30), kcb=(0.15, 1.10, 0.15),
         note="FAO-56 Tables 11 and 17 (barley); 0 C base."),
    dict(name="Dry beans", region="DESNARO", plant="05-25", base=10.0, upper=30.0, roots=(0.15, 0.8),
         stages=(20, 30, 40, 20), kcb=(0.15, 1.10, 0.25),
         note="FAO-56 Tables 11 and 17 (beans, dry); 10/30 C degree days."),
    dict(name="Dry peas", region="DESNARO", plant="04-01", base=4.4, upper=30.0, roots=(0.15, 0.8),
         stages=(35, 25, 30, 20), kcb=(0.15, 1.10, 0.25),
         note="FAO-56 Tables 11 and 17 (peas, dry seed); 4.4 C (40 F) base of pea heat units."),
    dict(name="Onions", region="LORDA", plant="04-01", base=4.4, upper=30.0, roots=(0.10, 0.45),
         stages=(15, 25, 70, 40), kcb=(0.15, 0.95, 0.65),
         note="FAO-56 Tables 11 and 17 (onion, dry bulb); 4.4 C base."),
    dict(name="Spring canola", region="RODELL", plant="04-20", base=5.0, upper=30.0, roots=(0.15, 1.0),
         stages=(20, 35, 45, 25), kcb=(0.15, 1.00, 0.25),
         note="FAO-56 Tables 11 and 17 (rapeseed, canola); 5 C base of the canola growth-stage models."),
    dict(name="Sunflower", region="TOLBEC VALLEY", plant="05-10", base=6.7, upper=30.0, roots=(0.15, 1.2),
         stages=(25, 35, 45, 25), kcb=(0.15, 1.05, 0.25),
         note="FAO-56 Tables 11 and 17 (sunflower); 6.7 C (44 F) base of sunflower degree days."),
    dict(name="Peppermint", region="LORDA", plant="04-01", base=5.0, upper=30.0, roots=(0.40, 0.6),
         stages=(30, 40, 45, 20), kcb=(0.40, 1.10, 1.05),
         note="FAO-56 Table 17 (mint), spring regrowth to one August harvest; 5 C base."),
    dict(name="Hops", region="LORDA", plant="04-10", base=6.0, upper=30.0, roots=(0.9, 1.1),
         stages=(25, 40, 80, 10), kcb=(0.15, 1.00, 0.80),
         note="FAO-56 Tables 11 and 17 (hops); 6 C base."),
    dict(name="Wine grapes", region="TOLBEC VALLEY", plant="04-20", base=10.0, upper=35.0,
         roots=(0.9, 1.2), stages=(20, 50, 75, 40), kcb=(0.15, 0.65, 0.40),
         note="FAO-56 Tables 11 and 17 (grapes, wine; late stage ended by the first killing frost); "
              "10 C base of the Winkler heat summation, 35 C cut-off."),
    dict(name="Apples", region="TOLBEC VALLEY", plant="04-01", base=6.0, upper=30.0, roots=(1.0, 1.2),
         stages=(20, 70, 90, 30), kcb=(0.45, 1.15, 0.90),
         note="FAO-56 Tables 11 and 17 (apples, active ground cover, killing frost); 6 C base of "
              "tree-fruit phenology."),
]

# Hay crops.  cycle = FAO-56 stage days of one summer cutting cycle (initial, development, mid, late),
# interval = summer days between cuts, from which the degree days of a cycle follow; kcb = (after cutting,
# before cutting); height in m for the FAO-56 eq. 70 climate adjustment; drying = days an irrigated field
# needs before it can be cut.
HAY = [
    dict(name="@Alfalfa", region="DESNARO", plant="03-25", base=5.0, upper=30.0, root=1.2, season=205,
         cycle=(5, 20, 10, 10), interval=35, kcb=(0.30, 1.15), height=0.7, drying=7,
         note="FAO-56 Tables 11 and 17 (alfalfa hay, individual cutting periods) with the eq. 70 "
              "climate adjustment; 5 C (41 F) base and 30 C cut-off of alfalfa degree days; "
              "35-day summer cutting interval."),
    dict(name="@Grass hay", region="LORDA", plant="03-20", base=4.4, upper=30.0, root=0.9, season=210,
         cycle=(10, 20, 10, 5), interval=45, kcb=(0.30, 1.00), height=0.6, drying=6,
         note="FAO-56 Tables 12 and 17 (grass for hay, individual cutting periods) with eq. 70; 4.4 C "
              "base of cool-season grass; two or three cuttings."),
    dict(name="@Pasture", region="DESNARO", plant="03-20", base=4.4, upper=30.0, root=0.6, season=215,
         cycle=(4, 10, 8, 6), interval=28, kcb=(0.30, 0.95), height=0.3, drying=3,
         note="FAO-56 Table 17 (rotated grazing pasture) with eq. 70; 4.4 C base; a 28-day summer "
              "grazing rotation stands for the cutting cycle."),
]
