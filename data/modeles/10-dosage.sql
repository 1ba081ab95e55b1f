-- The empty collection of kind 10: "Collection_dosage_modèle.mdb".
-- Columns in the order of the row's field exchange; single-precision values are kept as doubles.
CREATE TABLE [Collection] (
    [ID] INTEGER NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL DEFAULT '',
    [Chemin] TEXT NOT NULL DEFAULT '',
    [Auteur] TEXT NOT NULL DEFAULT '',
    [Cache] SMALLINT NOT NULL DEFAULT 0,
    [TypeDosage] SMALLINT NOT NULL DEFAULT 0,
    [VBecher] DOUBLE NOT NULL DEFAULT 0,
    [VBurette] DOUBLE NOT NULL DEFAULT 0,
    [ContenuBecher] TEXT NOT NULL DEFAULT '',
    [ContenuBurette] TEXT NOT NULL DEFAULT '',
    [Message] TEXT NOT NULL DEFAULT '',
    [MessageCache] TEXT NOT NULL DEFAULT '',
    [MessageAlerte] TEXT NOT NULL DEFAULT ''
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (10, 1);
