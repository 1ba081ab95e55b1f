-- The empty collection of kind 13: "Collection_cinrédox_modèle.mdb".
-- Columns in the order of the row's field exchange; single-precision values are kept as doubles.
CREATE TABLE [Collection] (
    [ID] INTEGER NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL DEFAULT '',
    [Chemin] TEXT NOT NULL DEFAULT '',
    [Auteur] TEXT NOT NULL DEFAULT '',
    [Cache] SMALLINT NOT NULL DEFAULT 0,
    [Message] TEXT NOT NULL DEFAULT '',
    [MessageCache] TEXT NOT NULL DEFAULT '',
    [MessageAlerte] TEXT NOT NULL DEFAULT '',
    [EMin] DOUBLE NOT NULL DEFAULT 0,
    [EMax] DOUBLE NOT NULL DEFAULT 0,
    [IMin] DOUBLE NOT NULL DEFAULT 0,
    [IMax] DOUBLE NOT NULL DEFAULT 0,
    [NbSysteme] SMALLINT NOT NULL DEFAULT 0,
    [Systeme_1_0] TEXT NOT NULL DEFAULT '',
    [Systeme_2_0] TEXT NOT NULL DEFAULT '',
    [Systeme_3_0] TEXT NOT NULL DEFAULT '',
    [Systeme_4_0] TEXT NOT NULL DEFAULT '',
    [Systeme_5_0] TEXT NOT NULL DEFAULT '',
    [Systeme_6_0] TEXT NOT NULL DEFAULT '',
    [Systeme_1_1] TEXT NOT NULL DEFAULT '',
    [Systeme_2_1] TEXT NOT NULL DEFAULT '',
    [Systeme_3_1] TEXT NOT NULL DEFAULT '',
    [Systeme_4_1] TEXT NOT NULL DEFAULT '',
    [Systeme_5_1] TEXT NOT NULL DEFAULT '',
    [Systeme_6_1] TEXT NOT NULL DEFAULT '',
    [Type] SMALLINT NOT NULL DEFAULT 0,
    [MinDosage] DOUBLE NOT NULL DEFAULT 0,
    [MaxDosage] DOUBLE NOT NULL DEFAULT 0,
    [ImposeDosage] DOUBLE NOT NULL DEFAULT 0
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (13, 1);
