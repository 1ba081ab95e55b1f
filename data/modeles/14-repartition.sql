-- The empty collection of kind 14: "Collection_répartition_modèle.mdb".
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
    [typeRepartition] SMALLINT NOT NULL DEFAULT 0,
    [pID] SMALLINT NOT NULL DEFAULT 0,
    [typeOrdonnee] SMALLINT NOT NULL DEFAULT 0,
    [min] DOUBLE NOT NULL DEFAULT 0,
    [max] DOUBLE NOT NULL DEFAULT 0,
    [listeID] TEXT NOT NULL DEFAULT '',
    [matrice] TEXT NOT NULL DEFAULT ''
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (14, 1);
