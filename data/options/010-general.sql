-- Options database: the profile table [General] and the curve styles [InfoLegende], with their stored queries.

-- One row per profile; the application only uses "Défaut". Types follow the columns' meaning: SMALLINT for
-- 16-bit integers, INTEGER for 32-bit ones, DOUBLE for reals.
CREATE TABLE [General] (
    [Identificateur] TEXT NOT NULL PRIMARY KEY,
    [Utilisateur] SMALLINT NOT NULL DEFAULT 0,
    [MotPasse] TEXT NOT NULL DEFAULT '',
    [Chemin_dosage] TEXT NOT NULL DEFAULT '',
    [Precision_dosage] SMALLINT NOT NULL DEFAULT 5,
    [Chemin_repartition] TEXT NOT NULL DEFAULT '',
    [Chemin_melange] TEXT NOT NULL DEFAULT '',
    [Chemin_potpH] TEXT NOT NULL DEFAULT '',
    [Chemin_pile] TEXT NOT NULL DEFAULT '',
    [Chemin_cinredox] TEXT NOT NULL DEFAULT '',
    [Chemin_cinetique] TEXT NOT NULL DEFAULT '',
    [Precision_cinetique] SMALLINT NOT NULL DEFAULT 5,
    [Chemin_mecanisme] TEXT NOT NULL DEFAULT '',
    [Precision_mecanisme] SMALLINT NOT NULL DEFAULT 5,
    [Chemin_equilibre] TEXT NOT NULL DEFAULT '',
    [Precision_equilibre] SMALLINT NOT NULL DEFAULT 5,
    [Chemin_equilibres] TEXT NOT NULL DEFAULT '',
    [Precision_equilibres] SMALLINT NOT NULL DEFAULT 5,
    [Chemin_calorimetrie] TEXT NOT NULL DEFAULT '',
    [Chemin_ellingham] TEXT NOT NULL DEFAULT '',
    [Chemin_binaire] TEXT NOT NULL DEFAULT '',
    [Chemin_spectro] TEXT NOT NULL DEFAULT '',
    [Chemin_cristallo] TEXT NOT NULL DEFAULT '',
    [Chemin_fonctions] TEXT NOT NULL DEFAULT '',
    [Chemin_constantes] TEXT NOT NULL DEFAULT '',
    [RTsuF] DOUBLE NOT NULL DEFAULT 0.06,
    [Convention_PotPH] SMALLINT NOT NULL DEFAULT 0
);

-- Teacher mode, no password configured, no collection folder chosen but the calculator's delivered constants
-- and functions, precision 5, R.T.ln(10)/F = 0.06 V, convention 0 (equal atomic concentrations).
INSERT INTO [General] ([Identificateur], [Chemin_fonctions], [Chemin_constantes])
    VALUES ('Défaut', 'Collection_fonctions_defaut', 'Collection_constantes_defaut');

-- Curve styles numbered from 0. The n-th curve of a graph takes the style numbered (n + 1) modulo the
-- number of styles, so style k holds the colour of position k - 1 (modulo 40) of the curve colour
-- sequence: the n-th curve gets the n-th colour of that sequence. Continuous line (0) of width 1, points
-- of kind 1 ("+") of size 5, in the line's colour; the name is that of the colour.
CREATE TABLE [InfoLegende] (
    [Identificateur] INTEGER NOT NULL PRIMARY KEY,
    [Nom] TEXT NOT NULL DEFAULT '',
    [nature_trait] SMALLINT NOT NULL DEFAULT 0,
    [epaisseur_trait] INTEGER NOT NULL DEFAULT 1,
    [couleur_trait_R] SMALLINT NOT NULL DEFAULT 0,
    [couleur_trait_G] SMALLINT NOT NULL DEFAULT 0,
    [couleur_trait_B] SMALLINT NOT NULL DEFAULT 0,
    [nature_point] SMALLINT NOT NULL DEFAULT 1,
    [taille_point] INTEGER NOT NULL DEFAULT 5,
    [couleur_point_R] SMALLINT NOT NULL DEFAULT 0,
    [couleur_point_G] SMALLINT NOT NULL DEFAULT 0,
    [couleur_point_B] SMALLINT NOT NULL DEFAULT 0
);

INSERT INTO [InfoLegende] VALUES
    (0, 'Blanc', 0, 1, 255, 255, 255, 1, 5, 255, 255, 255),
    (1, 'Noir', 0, 1, 0, 0, 0, 1, 5, 0, 0, 0),
    (2, 'Rouge', 0, 1, 255, 0, 0, 1, 5, 255, 0, 0),
    (3, 'Indigo', 0, 1, 75, 0, 130, 1, 5, 75, 0, 130),
    (4, 'Bleu', 0, 1, 0, 0, 255, 1, 5, 0, 0, 255),
    (5, 'Orange clair', 0, 1, 255, 173, 91, 1, 5, 255, 173, 91),
    (6, 'Rouge foncé', 0, 1, 139, 0, 0, 1, 5, 139, 0, 0),
    (7, 'Gres (50%)', 0, 1, 102, 102, 102, 1, 5, 102, 102, 102),
    (8, 'Gris (40%)', 0, 1, 127, 127, 127, 1, 5, 127, 127, 127),
    (9, 'Vert', 0, 1, 0, 147, 0, 1, 5, 0, 147, 0),
    (10, 'Jaune foncé', 0, 1, 139, 139, 0, 1, 5, 139, 139, 0),
    (11, 'Gris (80%)', 0, 1, 40, 40, 40, 1, 5, 40, 40, 40),
    (12, 'Aqua', 0, 1, 51, 204, 204, 1, 5, 51, 204, 204),
    (13, 'Marron', 0, 1, 165, 42, 0, 1, 5, 165, 42, 0),
    (14, 'Lime', 0, 1, 50, 205, 50, 1, 5, 50, 205, 50),
    (15, 'Pink', 0, 1, 255, 192, 203, 1, 5, 255, 192, 203),
    (16, 'Orange', 0, 1, 255, 104, 32, 1, 5, 255, 104, 32),
    (17, 'Sea Green', 0, 1, 60, 179, 113, 1, 5, 60, 179, 113),
    (18, 'Or', 0, 1, 255, 215, 0, 1, 5, 255, 215, 0),
    (19, 'Vert olive foncé', 0, 1, 0, 64, 64, 1, 5, 0, 64, 64),
    (20, 'Jaune foncé', 0, 1, 139, 139, 0, 1, 5, 139, 139, 0),
    (21, 'Aqua', 0, 1, 51, 204, 204, 1, 5, 51, 204, 204),
    (22, 'Jaune', 0, 1, 255, 255, 0, 1, 5, 255, 255, 0),
    (23, 'Vert foncé', 0, 1, 0, 85, 0, 1, 5, 0, 85, 0),
    (24, 'Teal', 0, 1, 56, 142, 142, 1, 5, 56, 142, 142),
    (25, 'Bleu clair', 0, 1, 125, 158, 192, 1, 5, 125, 158, 192),
    (26, 'Vert clair', 0, 1, 0, 255, 0, 1, 5, 0, 255, 0),
    (27, 'Dark Teal', 0, 1, 0, 0, 94, 1, 5, 0, 0, 94),
    (28, 'Bleu gris', 0, 1, 123, 123, 192, 1, 5, 123, 123, 192),
    (29, 'Violet', 0, 1, 128, 0, 128, 1, 5, 128, 0, 128),
    (30, 'Bleu foncé', 0, 1, 0, 0, 139, 1, 5, 0, 0, 139),
    (31, 'Plum', 0, 1, 234, 128, 102, 1, 5, 234, 128, 102),
    (32, 'Gris (25%)', 0, 1, 192, 192, 192, 1, 5, 192, 192, 192),
    (33, 'Rose', 0, 1, 255, 228, 225, 1, 5, 255, 228, 225),
    (34, 'Tan', 0, 1, 255, 254, 153, 1, 5, 255, 254, 153),
    (35, 'Jaune clair', 0, 1, 255, 255, 224, 1, 5, 255, 255, 224),
    (36, 'Vert clair', 0, 1, 204, 255, 204, 1, 5, 204, 255, 204),
    (37, 'Light Turquoise', 0, 1, 204, 255, 255, 1, 5, 204, 255, 255),
    (38, 'Bleu pale', 0, 1, 153, 204, 255, 1, 5, 153, 204, 255),
    (39, 'Lavande', 0, 1, 204, 153, 255, 1, 5, 204, 153, 255);

INSERT INTO MSysQueries ([Name], [SQL]) VALUES
    ('GetOptionsGeneralesByName', 'SELECT * FROM [General] WHERE [Identificateur] = :name'),
    ('GetInfoLegendeByID', 'SELECT * FROM [InfoLegende] WHERE [Identificateur] = :id');
